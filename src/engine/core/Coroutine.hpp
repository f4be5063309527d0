// The standard coroutine support under its standard names: <coroutine> where the C++ library
// has it, else the experimental header that older libraries (the browser build's) offer, whose
// names are brought into std so that routines read the same everywhere.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
