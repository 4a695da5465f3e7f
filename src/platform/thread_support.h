// Whether the program may start threads of its own besides the media
// layer's: the desktop's may; the browser build runs on the page's one
// thread (thread_support_web.cpp).
#pragma once

namespace platform {

bool threads_available();

}  // namespace platform
