#pragma once


#include "veru/collection/comparable_array.h"
#include "veru/file/path.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/geometry/size_type.h"
#include "veru/user/interaction/item.h"
#include "veru/write_text/font.h"


namespace image { class image; }


namespace write_text
{


   class font_list;


   // The layout and drawing state of one sample of a font list entry.
   class font_list_box
   {
   public:


      static constexpr unsigned char e_state_layout_ok = 1;
      static constexpr unsigned char e_state_image_ok = 2;


      unsigned char m_uchState = 0;
      ::pointer < ::image::image > m_pimage;
      ::pointer < ::write_text::font > m_pfont;
      ::rectangle_type < int > m_rectangle;
      ::size_type < int > m_sizeImage;
      // The control's appearance state when the image was drawn.
      unsigned char m_uchDrawnState = 0;


      font_list_box();
      ~font_list_box();


      bool is_layout_ok() const { return (m_uchState & e_state_layout_ok) != 0; }
      bool is_image_ok() const { return (m_uchState & e_state_image_ok) != 0; }

      // Draws the sample into the box's own image in the list's colours for the state.
      void render(::write_text::font_list * pfontlist, int iState, const ::string & strText);


   };


   // One family of the font list control, with a sample box for each of its three sizes.
   class font_list_item :
      public ::item
   {
   public:


      static constexpr long long s_iElement = 0x4000001C;


      ::write_text::font_list_box m_boxa[3];
      ::string m_strName;
      ::string m_strFontName;
      ::string m_strSecondName;
      ::file::path m_pathFontFile;
      ::string m_strSample;
      ::comparable_array < ::write_text::enum_character_set > m_echaracterseta;


      font_list_item();
      ~font_list_item() override;


   };


} // namespace write_text
