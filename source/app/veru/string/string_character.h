#pragma once

#include "veru/string/string_fwd.h"

template < typename ITERATOR > struct string_character;
template < > struct string_character < const char * > { using type = char; };
template < > struct string_character < const wd16_character * > { using type = wd16_character; };

template < typename ITERATOR >
using string_character_t = typename string_character < ITERATOR >::type;

template < typename A, typename B > inline constexpr bool is_same_type = false;
template < typename A > inline constexpr bool is_same_type < A, A > = true;

template < typename T > inline constexpr bool is_text_character = false;
template < > inline constexpr bool is_text_character < char > = true;
template < > inline constexpr bool is_text_character < char16_t > = true;
template < > inline constexpr bool is_text_character < char32_t > = true;
template < > inline constexpr bool is_text_character < wchar_t > = true;

// Text of another width that a string of CHARACTER converts from: UTF-16 or
// UTF-32 into UTF-8 strings, UTF-8 into wide strings.
template < typename OTHER, typename CHARACTER >
inline constexpr bool is_convertible_text_character =
   is_text_character < OTHER > && sizeof(OTHER) != sizeof(CHARACTER)
   && (sizeof(CHARACTER) == 1 || sizeof(OTHER) == 1);

template < typename POINTER, typename CHARACTER >
inline constexpr bool is_character_pointer =
   is_same_type < POINTER, const CHARACTER * > || is_same_type < POINTER, CHARACTER * >;
