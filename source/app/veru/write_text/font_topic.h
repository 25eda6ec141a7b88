#pragma once


namespace write_text
{


   // The atom kind of integer topic ids.
   constexpr int e_atom_font_id = 1;


   // Topic ids shared by the font enumerations, the font and text departments and the system.
   constexpr long long id_font_list_changed = 0x10008D;
   constexpr long long id_font_enumeration = 0x10008E;
   constexpr long long id_font_list_unchanged = 0x1000AB;
   // Set in a topic's word when an update published a list.
   constexpr long long e_topic_word_font_list_published = 0x200;


} // namespace write_text
