#include "recorder/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>

namespace tarvo::recorder {
namespace {

// windowBits 15 with 16 added: deflate's largest window, in a gzip wrapper.
constexpr int kGzipWindow = 15 + 16;
constexpr int kMemLevel = 8;
constexpr std::size_t kOutPiece = std::size_t{64} << 10;
// zlib counts its input in uInt.
constexpr std::size_t kMaxIn = UINT_MAX;

Bytef* In(std::string_view text) {
    // zlib does not write through next_in; its type is only not const.
    return reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
}

}  // namespace

struct GzipFile::Stream {
    z_stream z{};
    bool open = false;
    ~Stream() {
        if (open) deflateEnd(&z);
    }
};

GzipFile::GzipFile(int level) : level_(level) {
    Restart();
}

GzipFile::~GzipFile() = default;

bool GzipFile::Restart() {
    bytes_.clear();
    if (stream_ && stream_->open) {
        ok_ = deflateReset(&stream_->z) == Z_OK;
        return ok_;
    }
    stream_ = std::make_unique<Stream>();
    ok_ = deflateInit2(&stream_->z, level_, Z_DEFLATED, kGzipWindow, kMemLevel, Z_DEFAULT_STRATEGY) == Z_OK;
    stream_->open = ok_;
    return ok_;
}

bool GzipFile::Add(std::string_view text) {
    while (ok_ && !text.empty()) {
        const std::size_t piece = std::min(text.size(), kMaxIn);
        ok_ = Deflate(text.substr(0, piece), Z_NO_FLUSH);
        text.remove_prefix(piece);
    }
    return ok_;
}

std::optional<std::string> GzipFile::End() {
    if (!ok_ || !Deflate({}, Z_FINISH)) {
        ok_ = false;
        return std::nullopt;
    }
    ok_ = false;  // ended: Restart before adding again
    return std::move(bytes_);
}

bool GzipFile::Deflate(std::string_view text, int flush) {
    z_stream& z = stream_->z;
    z.next_in = In(text);
    z.avail_in = static_cast<uInt>(text.size());
    std::array<Bytef, kOutPiece> out;
    for (;;) {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        const int status = deflate(&z, flush);
        if (status == Z_STREAM_ERROR) return false;
        bytes_.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        if (flush == Z_FINISH ? status == Z_STREAM_END : z.avail_out != 0) return z.avail_in == 0;
        if (status != Z_OK && status != Z_BUF_ERROR) return false;
    }
}

std::optional<std::string> Inflate(std::string_view gzip) {
    z_stream z{};
    if (inflateInit2(&z, kGzipWindow) != Z_OK) return std::nullopt;
    std::string text;
    std::array<Bytef, kOutPiece> out;
    bool whole = false;
    for (;;) {
        if (z.avail_in == 0 && !gzip.empty()) {
            z.next_in = In(gzip);
            z.avail_in = static_cast<uInt>(std::min(gzip.size(), kMaxIn));
            gzip.remove_prefix(z.avail_in);
        }
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        const int status = inflate(&z, Z_NO_FLUSH);
        text.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        if (status == Z_STREAM_END) {
            whole = z.avail_in == 0 && gzip.empty();
            // Another member may follow, as in files joined with cat.
            if (whole || inflateReset(&z) != Z_OK) break;
        } else if (status != Z_OK && (status != Z_BUF_ERROR || gzip.empty())) {
            break;  // not gzip, or cut short
        }
    }
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return text;
}

}  // namespace tarvo::recorder
