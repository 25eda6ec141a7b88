#pragma once


#include "led_design/layer/context_image.h"
#include "led_design/panel/ClickableWidget.h"


class app_layer;
namespace image { class image; }


namespace Halvern_VestrelPro
{


   // The 140 x 85 picture of one layer with its name in a band across the top, rendered into
   // a picture of its own and drawn as an image of the vector context.
   class LayerPreviewImage :
      public ClickableWidget
   {
   public:


      ::pointer < ::image::image > m_pimagePreview;
      ::context_image m_imagehandle;
      ::pointer < ::app_layer > m_player;
      bool m_bRenderAgain = true;


      LayerPreviewImage(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
      ~LayerPreviewImage() override;


      ::size_type < int > preferred_size(::nano2d::context * pcontext, bool bRecalculate = true) override;
      void draw(::nano2d::context * pcontext) override;


      // The layer's back-reference points here while the preview shows it.
      void set_layer(::app_layer * player);
      // Drops the layer, its back-reference to this preview, the picture and its handle.
      void drop_layer();
      void render_preview(::nano2d::context * pcontext);
      // "Logo" for the logo layer, else the layer's name.
      ::string title_text() const;
      // The layer's preview, when one shows it, draws its picture again.
      static void render_again(::app_layer * player);


   protected:


      ::pointer < ::image::image > picture_of_size(const ::size_type < int > & size);
      void draw_cells(::nano2d::context * pcontext);
      void draw_picture(::nano2d::context * pcontext);
      void draw_title(::nano2d::context * pcontext);


   };


} // namespace Halvern_VestrelPro
