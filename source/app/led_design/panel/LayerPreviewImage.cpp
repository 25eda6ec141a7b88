#include "led_design/panel/LayerPreviewImage.h"

#include "led_design/layer/image_layer.h"
#include "led_design/layer/offscreen_context_scope.h"
#include "led_design/layer/picture_codec.h"
#include "led_design/screen/boxes_layer.h"
#include "veru/image/image.h"
#include "veru/nano2d/context.h"

#include <algorithm>


namespace Halvern_VestrelPro
{


   namespace
   {


      constexpr int PREVIEW_WIDTH = 140;
      constexpr int PREVIEW_HEIGHT = 85;
      constexpr int TITLE_BAND_HEIGHT = 20;
      constexpr ::color::color TITLE_BAND_COLOR{ 0, 0, 0, 127 };
      constexpr ::color::color TITLE_COLOR{ 255, 255, 255, 255 };


      // Each cabinet colour followed by its tint; a tint list shorter than the colours adds
      // what it has.
      ::color_array cell_colors(const ::boxes_layer & layer)
      {

         ::color_array colora;

         for (::collection::index i = 0; i < layer.m_coloraBox.get_count(); i++)
         {

            colora.add(layer.m_coloraBox[i]);

            if (i < layer.m_coloraBoxTint.get_count())
            {

               colora.add(layer.m_coloraBoxTint[i]);

            }

         }

         return colora;

      }


   } // namespace


   LayerPreviewImage::LayerPreviewImage(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
      ClickableWidget(pwidgetParent, pglobal)
   {

   }


   LayerPreviewImage::~LayerPreviewImage()
   {

      drop_layer();

   }


   ::size_type < int > LayerPreviewImage::preferred_size(::nano2d::context *, bool)
   {

      return { PREVIEW_WIDTH, PREVIEW_HEIGHT };

   }


   void LayerPreviewImage::set_layer(::app_layer * player)
   {

      if (m_player.get() != player)
      {

         drop_layer();

      }

      m_player = player;

      if (player)
      {

         player->m_ppreview = this;

      }

   }


   void LayerPreviewImage::drop_layer()
   {

      // A layer kept alive elsewhere must not point at a preview that no longer shows it.
      if (m_player && m_player->m_ppreview == this)
      {

         m_player->m_ppreview = nullptr;

      }

      m_player.release();

      m_pimagePreview.release();

      m_imagehandle.reset();

   }


   void LayerPreviewImage::render_again(::app_layer * player)
   {

      if (player && player->m_ppreview)
      {

         player->m_ppreview->m_bRenderAgain = true;

      }

   }


   ::string LayerPreviewImage::title_text() const
   {

      if (!m_player)
      {

         return {};

      }

      return m_player->m_bLogo ? ::string("Logo") : m_player->m_strName;

   }


   ::pointer < ::image::image > LayerPreviewImage::picture_of_size(const ::size_type < int > & size)
   {

      if (m_pimagePreview && m_pimagePreview->m_size == size)
      {

         return m_pimagePreview;

      }

      m_pimagePreview = ::picture_codec::create_image(m_pglobal ? (::particle *) m_pglobal : (::particle *) this, size);

      return m_pimagePreview;

   }


   void LayerPreviewImage::render_preview(::nano2d::context * pcontext)
   {

      if (!m_player)
      {

         return;

      }

      const auto size = preferred_size(pcontext);

      set_fixed_size(size);

      auto pimage = picture_of_size(size);

      if (!pimage)
      {

         return;

      }

      pimage->map();

      pimage->clear(0);

      {

         ::nano2d::context * pcontextPicture = pcontext;

         ::offscreen_context_scope scope(pcontextPicture, pimage);

         if (dynamic_cast < ::boxes_layer * >(m_player.get()))
         {

            draw_cells(pcontextPicture);

         }
         else
         {

            draw_picture(pcontextPicture);

         }

         draw_title(pcontextPicture);

      }

      ::app_layer::update_image_handle(m_imagehandle, pcontext, pimage);

   }


   void LayerPreviewImage::draw_cells(::nano2d::context * pcontext)
   {

      auto player = dynamic_cast < ::boxes_layer * >(m_player.get());

      if (player->m_iColumns < 1 || player->m_iRows < 1)
      {

         return;

      }

      const int iWidth = m_pimagePreview->m_size.cx;

      const int iHeight = m_pimagePreview->m_size.cy;

      const int iCellWidth = (iWidth + player->m_iColumns - 1) / player->m_iColumns;

      const int iCellHeight = (iHeight + player->m_iRows - 1) / player->m_iRows;

      const auto colora = cell_colors(*player);

      pcontext->stroke_width(1.0f);

      pcontext->stroke_color(player->m_colorBoxBorder);

      if (colora.is_empty())
      {

         return;

      }

      // Cells past the picture's edge are not drawn: a grid may hold 65535 cabinets a side.
      const int iColumns = std::min(player->m_iColumns, (iWidth + iCellWidth - 1) / iCellWidth);

      const int iRows = std::min(player->m_iRows, (iHeight + iCellHeight - 1) / iCellHeight);

      for (int r = 0; r < iRows; r++)
      {

         for (int c = 0; c < iColumns; c++)
         {

            pcontext->begin_path();

            pcontext->rect((float) (c * iCellWidth), (float) (r * iCellHeight), (float) iCellWidth, (float) iCellHeight);

            pcontext->fill_color(colora[(r + c) % colora.get_count()]);

            pcontext->fill();

            if (player->m_bDrawGrid)
            {

               pcontext->stroke();

            }

         }

      }

   }


   void LayerPreviewImage::draw_picture(::nano2d::context * pcontext)
   {

      auto player = dynamic_cast < ::image_layer * >(m_player.get());

      if (!player || m_size.cx <= 0 || m_size.cy <= 0 || !player->m_pimage || !player->m_pimage->is_ok())
      {

         return;

      }

      const auto paint = pcontext->image_pattern_from_image(0.0f, 0.0f, (float) m_size.cx, (float) m_size.cy, 0.0f, 1.0f, player->m_pimage);

      pcontext->begin_path();

      pcontext->rect(0.0f, 0.0f, (float) m_size.cx, (float) m_size.cy);

      pcontext->fill_paint(paint);

      pcontext->fill();

   }


   void LayerPreviewImage::draw_title(::nano2d::context * pcontext)
   {

      pcontext->begin_path();

      pcontext->rect(0.0f, 0.0f, (float) m_size.cx, (float) TITLE_BAND_HEIGHT);

      pcontext->fill_color(TITLE_BAND_COLOR);

      pcontext->fill();

      const auto strTitle = title_text();

      pcontext->font_face("sans");

      pcontext->font_size(14.0f);

      pcontext->fill_color(TITLE_COLOR);

      pcontext->text_align(::e_label_align_left | ::e_label_align_top);

      float fa[4] = {};

      const float fTextWidth = pcontext->text_bounds(0.0f, 0.0f, strTitle, fa);

      const float fTextHeight = fa[3] - fa[1];

      pcontext->text(PREVIEW_WIDTH / 2.0f - fTextWidth / 2.0f, TITLE_BAND_HEIGHT / 2.0f - fTextHeight / 2.0f, strTitle);

   }


   void LayerPreviewImage::draw(::nano2d::context * pcontext)
   {

      if (m_bRenderAgain)
      {

         render_preview(pcontext);

         m_bRenderAgain = false;

      }

      if (m_imagehandle.m_iHandle > 0)
      {

         const auto paint = pcontext->image_pattern((float) m_point.x, (float) m_point.y, (float) m_size.cx, (float) m_size.cy, 0.0f, 1.0f, m_imagehandle.m_iHandle);

         pcontext->begin_path();

         pcontext->rect((float) m_point.x, (float) m_point.y, (float) m_size.cx, (float) m_size.cy);

         pcontext->fill_paint(paint);

         pcontext->fill();

      }

      ClickableWidget::draw(pcontext);

   }


} // namespace Halvern_VestrelPro
