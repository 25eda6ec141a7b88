#pragma once


#include "veru/string/string_fwd.h"


class atom;


// Three-way orders (-1, 0, 1): an empty side orders before a non-empty one and
// two empty sides are equal; otherwise the bytes (ASCII letters without case for
// the case-insensitive order) over the common length, then the shorter first.
int case_insensitive_order(const ::scoped_string & scopedstr1, const ::scoped_string & scopedstr2);
int exact_order(const ::scoped_string & scopedstr1, const ::scoped_string & scopedstr2);

// A null or empty atom, or one with empty text, orders like the empty text.
int atom_order_ignoring_case(const ::atom & atom, const ::scoped_string & scopedstr);

// True for a text atom whose text is exactly "0".
bool atom_is_zero_text(const ::atom & atom);
