#include "engine/video/AvApi.h"

#define BT_AV_STRING(x) #x
#define BT_AV_SONAME(name, major) "lib" name ".so." BT_AV_STRING(major)

namespace engine::av_api {

// The major versions of the headers this was built with: another major is another ABI.
LazyLibrary& Library() {
    static LazyLibrary library("FFmpeg",
                               {BT_AV_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),
                                BT_AV_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
                                BT_AV_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
                                BT_AV_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR)},
                               {BT_AV_FUNCTIONS(BT_LAZY_NAME)});
    return library;
}

} // namespace engine::av_api
