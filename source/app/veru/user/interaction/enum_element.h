#pragma once


// The parts of an interface element that an item can name.
enum enum_element : long long
{

   e_element_none = 0,
   e_element_text = 0x40000009,
   e_element_item_text = 0x4000000b,
   e_element_item_background = 0x4000000c,
   e_element_background = 0x40000010,
   e_element_border = 0x40000013,
   e_element_client = 0x40000015,
   // Bounds item hit testing; a plain element has no rectangle for it.
   e_element_client_area = 0x40000016,
   // The whole scrollable content of a scrolling element.
   e_element_scroll_content = 0x40000017,
   e_element_drop_down = 0x4000001a,
   e_element_drop_down_text = 0x4000001b,
   // The text part of a combo box, left of its drop-down button.
   e_element_combo_text = 0x4000001b,
   e_element_item = 0x4000001c,
   // The free top row of a list dropped down by an editable combo box.
   e_element_edit_row = 0x4000001d,
   e_element_close_button = 0x4000002d,
   e_element_tool = 0x40000038,
   e_element_content = 0x40000039,
   e_element_resize = 0x4000003f,

};
