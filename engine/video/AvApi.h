/*
 * Keeps one list of FFmpeg function names and expands it twice: here into a callable symbol for
 * each name, and in AvApi.cpp into the names handed to the LazyLibrary. Both expansions meet in
 * Library(), the single object the symbols are tied to. The FFmpeg headers are still needed at
 * build time for the types, the function signatures and the major version macros that form the
 * library file names.
 */
#pragma once
// FFmpeg's libraries, opened on first use (engine/core/LazyLibrary.h): the decoder calls these
// names as it would call FFmpeg's own functions, from inside namespace engine.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "engine/core/LazyLibrary.h"

// To call another FFmpeg function, add its name here; it must be declared by one of the headers
// above and exported by one of the four libraries AvApi.cpp lists. Every entry but the last needs
// the trailing backslash. Static inline helpers in FFmpeg's headers do not use this list:
// av_make_error_string, for one, calls the global av_strerror and so needs it at link time.
#define BT_AV_FUNCTIONS(X)                                                                                   \
    X(av_find_best_stream)                                                                                   \
    X(av_find_input_format)                                                                                  \
    X(av_frame_alloc)                                                                                        \
    X(av_frame_free)                                                                                         \
    X(av_frame_unref)                                                                                        \
    X(av_free)                                                                                               \
    X(av_freep)                                                                                              \
    X(av_guess_frame_rate)                                                                                   \
    X(av_log_set_level)                                                                                      \
    X(av_malloc)                                                                                             \
    X(av_packet_alloc)                                                                                       \
    X(av_packet_free)                                                                                        \
    X(av_packet_unref)                                                                                       \
    X(av_read_frame)                                                                                         \
    X(av_seek_frame)                                                                                         \
    X(av_strerror)                                                                                           \
    X(avcodec_alloc_context3)                                                                                \
    X(avcodec_flush_buffers)                                                                                 \
    X(avcodec_free_context)                                                                                  \
    X(avcodec_open2)                                                                                         \
    X(avcodec_parameters_to_context)                                                                         \
    X(avcodec_receive_frame)                                                                                 \
    X(avcodec_send_packet)                                                                                   \
    X(avformat_alloc_context)                                                                                \
    X(avformat_close_input)                                                                                  \
    X(avformat_find_stream_info)                                                                             \
    X(avformat_index_get_entries_count)                                                                      \
    X(avformat_index_get_entry)                                                                              \
    X(avformat_open_input)                                                                                   \
    X(avio_alloc_context)                                                                                    \
    X(avio_context_free)                                                                                     \
    X(sws_freeContext)                                                                                       \
    X(sws_getCachedContext)                                                                                  \
    X(sws_scale)

namespace engine::av_api {

// Returns a function-local static, built once on the first call even when threads race for it. Its
// file names carry the major version from the headers: a LIBAVUTIL_VERSION_MAJOR of N gives
// "libavutil.so.N". The libraries are listed with avutil first, as the other three depend on it,
// and avformat last, as it depends on avcodec.
LazyLibrary& Library();

// av_malloc's allocation attributes do not carry over to a pointer type; the calls need none.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"
#define BT_AV_SYMBOL(name) BT_LAZY_SYMBOL(Library, name)
// Must stay below the declaration of Library and inside this namespace, because BT_AV_SYMBOL names
// Library without qualification. The symbols share their names with the global functions the
// headers declare, so a caller has to reach them through engine::av_api; a call written with a
// leading :: means FFmpeg's own function and would need the library at link time.
BT_AV_FUNCTIONS(BT_AV_SYMBOL)
#undef BT_AV_SYMBOL
#pragma GCC diagnostic pop

} // namespace engine::av_api
