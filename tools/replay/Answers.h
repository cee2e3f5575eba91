// The ports a replayed core runs against: each call is answered with what
// the recording says the outside answered, on the thread that plays the
// recorded thread. Time is what the recording read (a replay never sleeps),
// threads and timers are started when and as the recording started them, and
// what the recording did not keep (the files, the sound devices, the memory
// searches' large pieces) is made up as docs/recorder.md says.
#pragma once

#include "platform/Ports.h"
#include "replay/Script.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::replay {

class Answers {
public:
    // lines: the recording the script was made of (for what is read from it whole).
    Answers(Script& script, const std::vector<Value>& lines);
    ~Answers();
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    platform::Ports Ports();
    // The file the replayed server's own recording goes to, and its folder.
    static constexpr std::string_view kFolder = "R:\\Replay";
    std::string FileText(std::string_view path) const;

    // Waits a little for the threads the replay started; false when some did not end.
    bool JoinThreads();

    class ClockPort;
    class ThreadsPort;
    class DesktopPort;
    class FilesPort;
    class MemoryPort;
    class SoundPort;
    class SimConnectPort;

private:
    std::unique_ptr<ClockPort> clock_;
    std::unique_ptr<ThreadsPort> threads_;
    std::unique_ptr<DesktopPort> desktop_;
    std::unique_ptr<FilesPort> files_;
    std::unique_ptr<MemoryPort> memory_;
    std::unique_ptr<SoundPort> sound_;
    std::unique_ptr<SimConnectPort> simConnect_;
};

}  // namespace tarvo::replay
