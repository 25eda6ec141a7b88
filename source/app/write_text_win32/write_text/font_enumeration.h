#pragma once


#include "veru/write_text/font_enumeration.h"

#include <mutex>


namespace write_text_win32
{


   // The installed families through GDI, filtered by font type, each with its character sets.
   class font_enumeration :
      virtual public ::write_text::font_enumeration
   {
   public:


      // The memory device context of one enumeration; null outside it.
      void * m_hdc = nullptr;
      // Runs of one object take turns: the device context is the object's, and a font
      // change may start an update while the first run still lists on its own task.
      std::mutex m_mutexEnumeration;


      font_enumeration();
      ~font_enumeration() override;


      // Appends the character sets of the item's family; runs only inside on_enumerate_fonts.
      virtual int enumerate_character_sets(::write_text::font_enumeration_item * pitem);

      bool on_enumerate_fonts(::write_text::font_enumeration_item_array & itema) override;

      // Whether a family of that GDI font type is listed under the font-type flags.
      bool lists_font_type(unsigned int uFontType) const;

      // A family is skipped when its face is a vertical variant ("@" and more).
      static bool is_vertical_face(const wchar_t * pwszFace);

      // The recorded value of a GDI character set; e_character_set_none records nothing.
      static ::write_text::enum_character_set character_set_of(unsigned char uchCharSet);


   };


} // namespace write_text_win32
