// gzip (zlib's deflate with the gzip wrapper) for the ring's older parts: the
// writer compresses a part as it appends it, the reader inflates it back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo::recorder {

// One gzip file built from text added piece by piece; only the compressed
// bytes are kept.
class GzipFile {
public:
    explicit GzipFile(int level);
    ~GzipFile();
    GzipFile(const GzipFile&) = delete;
    GzipFile& operator=(const GzipFile&) = delete;

    // False once zlib has failed; the file is then of no use until Restart.
    bool Add(std::string_view text);
    // The whole file so far, ended; nullopt when zlib failed.
    std::optional<std::string> End();
    // Begins a new, empty file.
    bool Restart();

private:
    struct Stream;
    bool Deflate(std::string_view text, int flush);

    int level_;
    std::unique_ptr<Stream> stream_;
    std::string bytes_;
    bool ok_ = false;
};

// The text a gzip file holds (its members one after another); nullopt when it
// is not one, is cut short or has bytes after its end.
std::optional<std::string> Inflate(std::string_view gzip);

}  // namespace tarvo::recorder
