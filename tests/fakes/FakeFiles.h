// An in-memory file system with Windows paths: folders exist only when the test
// makes them, files hold text, and profile reads parse the INI text the way
// GetPrivateProfileIntA does. Appended lines go in as several writes, so
// overlapping callers interleave as they may through the real port.
#pragma once

#include "fakes/Journal.h"
#include "platform/Files.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>

namespace tarvo::fakes {

class FakeFiles final : public platform::Files {
public:
    explicit FakeFiles(Journal& journal) : journal_(journal) {}

    std::optional<std::string> RoamingAppDataFolder() override;
    std::optional<std::string> LocalAppDataFolder() override;
    std::optional<std::string> ExecutablePath() override;
    bool FileExists(std::string_view path) override;
    bool RemoveFile(std::string_view path) override;
    bool AppendLine(std::string_view path, std::string_view text) override;
    // Neither is journalled: only the recorder uses them, and what it writes
    // is read back from the file.
    bool AppendText(std::string_view path, std::string_view text) override;
    bool RenameFile(std::string_view from, std::string_view to) override;
    std::int32_t ReadProfileInt(std::string_view path, std::string_view section, std::string_view key,
                                std::int32_t fallback) override;
    // Rewrites the key's line in place, or adds it at the end of its section (or
    // a new section at the end of the file); the file's folder must exist.
    bool WriteProfileValue(std::string_view path, std::string_view section, std::string_view key,
                           std::string_view value) override;

    // Scenario controls.
    std::optional<std::string> appDataFolder = std::string("C:\\Users\\pilot\\AppData\\Roaming");
    std::optional<std::string> localAppDataFolder = std::string("C:\\Users\\pilot\\AppData\\Local");
    std::optional<std::string> executablePath = std::string("C:\\Zulcrest\\Tarvo81_Ldr.exe");
    void MakeFolder(std::string path);
    void WriteFile(std::string path, std::string contents);
    std::optional<std::string> ReadFile(std::string_view path) const;
    // From now on every AppendText fails, as on a full disk.
    std::atomic<bool> failAppendText{false};
    // From now on AppendText to a path that begins with this fails.
    void FailAppendTextTo(std::string pathStart);

private:
    Journal& journal_;
    mutable std::mutex mutex_;
    std::set<std::string> folders_;             // case-folded
    std::map<std::string, std::string> files_;  // case-folded path -> contents
    std::set<std::string> failing_;             // case-folded
};

// "<roaming app data>\Zulcrest" of the fake's default user.
inline constexpr const char* kFakeCrewFolder = "C:\\Users\\pilot\\AppData\\Roaming\\Zulcrest";

}  // namespace tarvo::fakes
