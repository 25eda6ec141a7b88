#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/signal/manager.h"
#include "veru/write_text/font_enumeration_item.h"


class manual_reset_happening;


namespace write_text
{


   // The installed font families, listed by the platform's step.
   class font_enumeration :
      virtual public ::manager
   {
   public:


      static constexpr unsigned char e_font_type_raster = 1;
      static constexpr unsigned char e_font_type_truetype = 2;
      static constexpr unsigned char e_font_type_other = 4;


      unsigned char m_uchFontType = e_font_type_raster | e_font_type_truetype | e_font_type_other;
      // Made by the first enumeration.
      ::pointer < ::pointer_array < ::write_text::font_enumeration_item > > m_pitema;
      ::pointer < ::manual_reset_happening > m_phappeningComplete;


      font_enumeration();
      ~font_enumeration() override;


      // Resets the completion event, lets the platform list the families, then sets it.
      virtual void update();

      // The platform's listing into the item list; interface_only here.
      virtual bool on_enumerate_fonts();


   };


} // namespace write_text
