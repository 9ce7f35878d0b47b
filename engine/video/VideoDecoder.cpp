/*
 * Turns an MP4 held in memory into RGBA pictures through FFmpeg, behind a thin public class that
 * forwards to Impl. Open builds a chain: the byte reader feeds an I/O context, which feeds the
 * demuxer, whose packets feed the codec. Next pulls one picture through that chain, converts it
 * into the caller's buffer and gives it a time that keeps rising across loops. A failure inside
 * Impl after FFmpeg has loaded goes through Fail, which sets the message and closes everything, so
 * a new Open is needed before Next can work again.
 */
#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/video/AvApi.h"

namespace engine {
using namespace av_api;
namespace {

// The largest picture side accepted: a header claiming more is a broken or hostile file, and a
// ring of such frames would not fit in memory.
constexpr int kMaxVideoSide = 4096;
constexpr int kIoBufferBytes = 64 * 1024;

// The text buffer has the size FFmpeg names for its messages and starts zeroed, so it is a
// terminated string in every case.
std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The bytes FFmpeg reads through the custom I/O context.
struct MemoryReader {
    const std::uint8_t* data = nullptr;
    std::int64_t size = 0;
    std::int64_t pos = 0;
};

// Copies at most what is left: with 100 bytes, pos 90 and 64 wanted, it gives 10, and the next
// call reports the end. The end must be AVERROR_EOF, since FFmpeg does not take 0 as the end of a
// custom stream.
int ReadMemory(void* opaque, std::uint8_t* buffer, int wanted) {
    auto& r = *static_cast<MemoryReader*>(opaque);
    const std::int64_t n = std::min<std::int64_t>(wanted, r.size - r.pos);
    if (n <= 0)
        return AVERROR_EOF;
    std::memcpy(buffer, r.data + r.pos, static_cast<size_t>(n));
    r.pos += n;
    return static_cast<int>(n);
}

// AVSEEK_SIZE asks for the total size and must not move the position. Otherwise the target is
// worked out first and stored only when it lies in 0..size, so a refused seek leaves pos alone.
// With 100 bytes, SEEK_END and offset -8 lead to 92; a target of exactly 100 is allowed, and the
// next read there reports the end.
std::int64_t SeekMemory(void* opaque, std::int64_t offset, int whence) {
    auto& r = *static_cast<MemoryReader*>(opaque);
    if (whence & AVSEEK_SIZE)
        return r.size;
    std::int64_t to = 0;
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        to = offset;
        break;
    case SEEK_CUR:
        to = r.pos + offset;
        break;
    case SEEK_END:
        to = r.size + offset;
        break;
    default:
        return -1;
    }
    if (to < 0 || to > r.size)
        return -1;
    r.pos = to;
    return to;
}

} // namespace

// Owns every FFmpeg object of one open video. The I/O context keeps a raw pointer to `reader`, and
// `reader` one into `bytes`, so an Impl must stay at one address while open and hold the bytes
// until the I/O context is gone.
struct VideoDecoder::Impl {
    VideoBytes bytes;
    MemoryReader reader;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    // Doubles as the open flag: a valid stream index while open, -1 once closed.
    int stream = -1;
    double timeBase = 0;
    double frameSeconds = 1.0 / 30;
    // In units of the stream's time base, not seconds; taken off each timestamp so a pass begins
    // near 0.
    std::int64_t startTs = 0;
    int width = 0, height = 0;
    // FFmpeg was loaded by an Open: before that there is nothing of FFmpeg's to free.
    bool loaded = false;

    // Set once the demuxer has run out and the codec has been told so; cleared by Rewind for the
    // next pass.
    bool draining = false;
    int framesThisPass = 0;
    int loops = 0;
    double passBase = 0;     // where the current pass starts, in seconds
    // Starts below zero so that a first frame at time 0 is not taken for a step backwards.
    double lastSeconds = -1; // the last frame handed out
    double lastInPass = 0;   // its time within the pass

    ~Impl() { Close(); }

    // Can be called repeatedly, as the freed pointers are reset to null. The demuxer goes before
    // the I/O context it reads through, and the bytes go last because the reader points into them.
    // Width, height and the loop count keep their values.
    void Close() {
        if (!loaded)
            return;
        av_frame_free(&frame);
        av_packet_free(&packet);
        sws_freeContext(scaler);
        scaler = nullptr;
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io) {
            // FFmpeg may have swapped in a buffer of its own; free whichever it holds now.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        bytes.reset();
        stream = -1;
    }

    // The message is passed by value, so it is complete before Close resets the state it was built
    // from.
    bool Fail(std::string& error, std::string what) {
        error = std::move(what);
        Close();
        return false;
    }

    // The end of the last sample the container's index names, past the end of the bytes when the
    // file was cut short.
    std::int64_t IndexEnd(AVStream* st) const {
        // Stays 0 for a container without index entries, which lets the check in Open pass.
        std::int64_t end = 0;
        const int n = avformat_index_get_entries_count(st);
        for (int i = 0; i < n; ++i)
            if (const AVIndexEntry* e = avformat_index_get_entry(st, i))
                end = std::max<std::int64_t>(end, e->pos + e->size);
        return end;
    }

    bool Open(VideoBytes in, std::string& error) {
        if (!Library().Load(error))
            return false;
        loaded = true;
        // FFmpeg's own lines on stderr would repeat what the error returned here says.
        static std::once_flag quiet;
        // The log level is one setting for the whole process, so a single call serves all
        // decoders.
        std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
        // Drops a video opened earlier, so a decoder can be reused without leaking the old
        // objects.
        Close();
        if (!in || in->empty())
            return Fail(error, "no video data");
        bytes = std::move(in);
        reader = {bytes->data(), static_cast<std::int64_t>(bytes->size()), 0};
        // Must come from av_malloc, because FFmpeg may free or replace this buffer itself.
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferBytes));
        io = buffer ? avio_alloc_context(buffer, kIoBufferBytes, 0, &reader, ReadMemory, nullptr, SeekMemory)
                    : nullptr;
        if (!io) {
            // No I/O context took the buffer over, so Close cannot reach it and it is freed here;
            // a null buffer is fine.
            av_free(buffer);
            return Fail(error, "out of memory for the video reader");
        }
        format = avformat_alloc_context();
        if (!format)
            return Fail(error, "out of memory for the video container");
        format->pb = io;
        // Tells FFmpeg that the I/O context is the caller's, so closing the demuxer leaves it for
        // Close to free.
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // Only MP4 is read: the bytes come from content or a download, and no other demuxer is
        // wanted on them.
        const AVInputFormat* mp4 = av_find_input_format("mp4");
        if (int rc = avformat_open_input(&format, nullptr, mp4, nullptr); rc < 0) {
            format = nullptr; // freed by the failed open
            return Fail(error, "not an MP4 file FFmpeg can read (" + AvError(rc) + ")");
        }
        if (int rc = avformat_find_stream_info(format, nullptr); rc < 0)
            return Fail(error, "cannot read the stream information (" + AvError(rc) + ")");
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder)
            return Fail(error, stream == AVERROR_DECODER_NOT_FOUND ? "no decoder for the video stream"
                                                                   : "the file holds no video stream");
        AVStream* st = format->streams[stream];
        // A sample at byte 900 with 200 bytes ends at 1100; in a file of 1000 bytes that is
        // refused now rather than failing in the middle of playback.
        if (const std::int64_t end = IndexEnd(st); end > reader.size)
            return Fail(error, "the file is cut short: its samples run to byte " + std::to_string(end) +
                                   " of " + std::to_string(reader.size));
        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, st->codecpar) < 0)
            return Fail(error, "cannot set up the video decoder");
        codec->thread_count = 1; // the caller's thread is the decoding thread
        if (int rc = avcodec_open2(codec, decoder, nullptr); rc < 0)
            return Fail(error,
                        std::string("cannot open the ") + decoder->name + " decoder (" + AvError(rc) + ")");
        width = codec->width;
        height = codec->height;
        if (width <= 0 || height <= 0 || width > kMaxVideoSide || height > kMaxVideoSide)
            return Fail(error,
                        "unusable picture size " + std::to_string(width) + "x" + std::to_string(height));
        timeBase = av_q2d(st->time_base);
        const AVRational rate = av_guess_frame_rate(format, st, nullptr);
        // A rate of 25/1 gives 0.04 s. Without a usable rate the value stays as it was, 1/30 in a
        // new decoder.
        if (rate.num > 0 && rate.den > 0)
            frameSeconds = av_q2d(av_inv_q(rate));
        startTs = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        if (!packet || !frame)
            return Fail(error, "out of memory for the video frames");
        draining = false;
        framesThisPass = 0;
        loops = 0;
        passBase = 0;
        lastSeconds = -1;
        lastInPass = 0;
        return true;
    }

    bool Convert(std::uint8_t* rgba, std::string& error) {
        // The caller's buffer was sized from the width and height found by Open, so a larger
        // picture would be written past its end.
        if (frame->width != width || frame->height != height)
            return Fail(error, "the picture size changes inside the stream");
        // Reuses the scaler while size and format stay the same and otherwise replaces it, freeing
        // the old one; the result must therefore be stored back.
        scaler = sws_getCachedContext(scaler, width, height, static_cast<AVPixelFormat>(frame->format), width,
                                      height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler)
            return Fail(error, "cannot convert the picture format to RGBA");
        std::uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
        int strides[4] = {width * 4, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, height, planes, strides);
        return true;
    }

    // Back to the first frame for the next pass.
    bool Rewind(std::string& error) {
        // Without this check, a stream that yields no picture would keep Next rewinding forever.
        if (framesThisPass == 0)
            return Fail(error, "the stream holds no picture that decodes");
        if (int rc = av_seek_frame(format, stream, startTs, AVSEEK_FLAG_BACKWARD); rc < 0)
            return Fail(error, "cannot go back to the start to loop (" + AvError(rc) + ")");
        // A drained codec keeps answering end of stream until it is flushed, so the next pass
        // could not decode without this.
        avcodec_flush_buffers(codec);
        // The last frame is also shown for one frame length: at 25 frames a second, a last frame
        // at 3.96 s puts the next pass at 4.00 s.
        passBase += lastInPass + frameSeconds;
        ++loops;
        framesThisPass = 0;
        draining = false;
        return true;
    }

    // Asks the codec for a picture first and feeds it a packet only when it has none ready, since
    // one packet need not yield exactly one picture. At the end of the stream it drains the codec,
    // rewinds and goes on, so the caller sees a loop as just another frame.
    bool Next(std::uint8_t* rgba, double& seconds, std::string& error) {
        if (stream < 0)
            return Fail(error, "the video is not open");
        for (;;) {
            const int got = avcodec_receive_frame(codec, frame);
            if (got == 0) {
                // A failed conversion closes the decoder, frame and all: the time is read first.
                const std::int64_t ts = frame->best_effort_timestamp;
                if (!Convert(rgba, error))
                    return false;
                av_frame_unref(frame);
                double inPass = ts != AV_NOPTS_VALUE ? static_cast<double>(ts - startTs) * timeBase
                                                     : lastInPass + frameSeconds;
                seconds = passBase + inPass;
                // Broken or missing timestamps never make time run backwards.
                if (seconds <= lastSeconds) {
                    // With the last frame at 1.00 s and a frame length of 0.04 s, one stamped 0.96
                    // s is given 1.04 s. The time within the pass is corrected as well, because
                    // Rewind builds the next pass's start on it.
                    seconds = lastSeconds + frameSeconds;
                    inPass = seconds - passBase;
                }
                lastSeconds = seconds;
                lastInPass = inPass;
                ++framesThisPass;
                return true;
            }
            // Reached only after draining, when the last held-back picture has been handed out.
            if (got == AVERROR_EOF) {
                if (!Rewind(error))
                    return false;
                continue;
            }
            if (got != AVERROR(EAGAIN))
                return Fail(error, "the video does not decode (" + AvError(got) + ")");
            if (draining)
                return Fail(error, "the decoder wants data after the end of the stream");
            const int read = av_read_frame(format, packet);
            if (read == AVERROR_EOF) {
                // The decoder holds the last frames back until it is told the stream ended.
                draining = true;
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (read < 0)
                return Fail(error, "cannot read the video data (" + AvError(read) + ")");
            // Packets of other streams, such as sound, are dropped; the video codec must not get
            // them.
            if (packet->stream_index != stream) {
                av_packet_unref(packet);
                continue;
            }
            const int sent = avcodec_send_packet(codec, packet);
            // The codec holds its own reference to data it accepted, and the same packet object is
            // filled again by the next read.
            av_packet_unref(packet);
            if (sent < 0 && sent != AVERROR(EAGAIN))
                return Fail(error, "the video data is damaged (" + AvError(sent) + ")");
        }
    }
};

// Impl lives on the heap, which keeps the address of its reader fixed for FFmpeg.
VideoDecoder::VideoDecoder() : m(std::make_unique<Impl>()) {}
// Defined here because the header only declares Impl, and unique_ptr needs the full type to delete
// it.
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(VideoBytes bytes, std::string& error) {
    return m->Open(std::move(bytes), error);
}
bool VideoDecoder::IsOpen() const {
    return m->stream >= 0;
}
int VideoDecoder::Width() const {
    return m->width;
}
int VideoDecoder::Height() const {
    return m->height;
}
// Widened before multiplying, so the product is not formed in int; 640x360 gives 921,600 bytes.
std::size_t VideoDecoder::FrameBytes() const {
    return static_cast<std::size_t>(m->width) * static_cast<std::size_t>(m->height) * 4;
}
bool VideoDecoder::Next(std::uint8_t* rgba, double& seconds, std::string& error) {
    return m->Next(rgba, seconds, error);
}
// Rises inside the Next call that returns the first frame of a new pass, not in the one that
// returns the last frame of the old.
int VideoDecoder::Loops() const {
    return m->loops;
}

} // namespace engine
