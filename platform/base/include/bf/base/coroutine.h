#pragma once
// The coroutine types under one name. libstdc++ and newer libc++ have <coroutine>; the libc++ of the
// browser build's toolchain still has them in <experimental/coroutine> only.
#if __has_include(<coroutine>)
#include <coroutine>
namespace bf::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace bf::coro
#else
#include <experimental/coroutine>
namespace bf::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace bf::coro
#endif
