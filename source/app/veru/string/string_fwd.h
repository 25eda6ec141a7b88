#pragma once

// The Windows interfaces take UTF-16 as wchar_t; elsewhere char16_t gives the same 16-bit units.
#if defined(_WIN32)
using wd16_character = wchar_t;
#else
using wd16_character = char16_t;
#endif

template < typename ITERATOR > class range;
template < typename ITERATOR > class const_string_range;
template < typename ITERATOR > class string_base;
template < typename ITERATOR > class scoped_string_base;
template < typename CHARACTER > class string_heap_data;

using string = string_base < const char * >;
using wstring = string_base < const wd16_character * >;
using scoped_string = scoped_string_base < const char * >;
using scoped_wstring = scoped_string_base < const wd16_character * >;
