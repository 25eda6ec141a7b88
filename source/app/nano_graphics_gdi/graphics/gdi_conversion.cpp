#include "nano_graphics_gdi/graphics/gdi_conversion.h"


namespace windows
{


   namespace nano
   {


      namespace graphics
      {


         COLORREF gdi_color(const ::color::color & color)
         {

            return RGB(color.m_uchRed, color.m_uchGreen, color.m_uchBlue);

         }


         namespace
         {


            // Right wins over horizontal centre, bottom over vertical centre.
            UINT alignment_format(const ::enum_align & ealign)
            {

               UINT uFormat = 0;

               if (ealign & ::e_align_right)
               {

                  uFormat |= DT_RIGHT;

               }
               else if (ealign & ::e_align_horizontal_center)
               {

                  uFormat |= DT_CENTER;

               }

               if (ealign & ::e_align_bottom)
               {

                  uFormat |= DT_BOTTOM;

               }
               else if (ealign & ::e_align_vertical_center)
               {

                  uFormat |= DT_VCENTER;

               }

               return uFormat;

            }


            UINT option_format(const ::enum_draw_text & edrawtext)
            {

               struct option_t { int m_iOption; UINT m_uFormat; };

               constexpr option_t optiona[] =
               {
                  { ::e_draw_text_word_break, DT_WORDBREAK },
                  { ::e_draw_text_end_ellipsis, DT_END_ELLIPSIS },
                  { ::e_draw_text_single_line, DT_SINGLELINE },
                  { ::e_draw_text_expand_tabs, DT_EXPANDTABS },
               };

               UINT uFormat = 0;

               for (const auto & option : optiona)
               {

                  if (edrawtext & option.m_iOption)
                  {

                     uFormat |= option.m_uFormat;

                  }

               }

               return uFormat;

            }


         } // namespace


         UINT draw_text_format(const ::enum_align & ealign, const ::enum_draw_text & edrawtext)
         {

            return alignment_format(ealign) | option_format(edrawtext);

         }


      } // namespace graphics


   } // namespace nano


} // namespace windows
