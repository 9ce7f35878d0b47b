/*
 * Packs and unpacks whole in-memory gzip streams through zlib: compression is a single deflate
 * call into a buffer sized up front, decompression a loop over a fixed chunk that stops at a size
 * limit.
 */
#include "engine/net/Gzip.h"

#include <zlib.h>

namespace engine {
namespace {
// Window bits 15 plus 16: a gzip header and trailer instead of zlib's.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemLevel = 8;
} // namespace

std::string GzipCompress(std::string_view data) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    // deflateBound gives the worst-case size for this stream's settings, so one Z_FINISH call can
    // write everything; the string is cut to total_out afterwards.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return rc == Z_STREAM_END ? out : std::string{};
}

std::optional<std::string> GzipDecompress(std::string_view gzip, std::size_t maxBytes) {
    z_stream z{};
    if (inflateInit2(&z, kGzipWindowBits) != Z_OK)
        return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
    z.avail_in = static_cast<uInt>(gzip.size());
    std::string out;
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        out.append(buffer, sizeof buffer - z.avail_out);
        // Checked after each chunk of at most 16384 bytes, so the string overshoots by at most one
        // chunk; exactly maxBytes is accepted.
        if (out.size() > maxBytes) {
            rc = Z_MEM_ERROR;
            break;
        }
        // A full buffer may mean more output is waiting inside zlib, so only spare room with no
        // input left counts as truncation.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            rc = Z_DATA_ERROR; // the stream ended early
            break;
        }
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return out;
}

} // namespace engine
