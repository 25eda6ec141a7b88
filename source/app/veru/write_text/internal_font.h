#pragma once


#include "veru/matter/matter.h"
#include "veru/write_text/character_map.h"


class memory;
namespace draw2d { class graphics; }


namespace write_text
{


   class font;


   // A font the program carries as data instead of finding it installed.
   class internal_font :
      virtual public ::matter
   {
   public:


      // The characters the carried face has glyphs for; empty when its file lists none.
      ::write_text::character_map m_charactermap;


      internal_font();
      ~internal_font() override;


      virtual void load_from_memory(const ::memory & memory);
      // Builds the font's native font from the carried families.
      virtual void create_font(::draw2d::graphics * pgraphics, ::write_text::font * pfont);


   };


} // namespace write_text
