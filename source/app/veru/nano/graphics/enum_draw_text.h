#pragma once


// How a text is laid out in its rectangle.
enum enum_draw_text : int
{

   e_draw_text_none = 0,
   e_draw_text_word_break = 0x02,
   e_draw_text_end_ellipsis = 0x08,
   e_draw_text_single_line = 0x10,
   e_draw_text_expand_tabs = 0x20,

};
