// Forced into every source of the WebAssembly build: what the web compiler's library lacks.
#pragma once

#include <memory>
#include <type_traits>
#include <unistd.h>

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
namespace std {
template <class T>
  requires std::is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t n) {
  return unique_ptr<T>(new std::remove_extent_t<T>[n]);
}
template <class T>
  requires(!std::is_array_v<T>)
unique_ptr<T> make_unique_for_overwrite() {
  return unique_ptr<T>(new T);
}
}  // namespace std
#endif

// No sparse files here: the hole is never asked for, and lseek refuses the request if it is.
#ifndef SEEK_DATA
#define SEEK_DATA 3
#endif
