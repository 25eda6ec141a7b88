#include "veru/nanoui/window.h"

#include "veru/draw2d/graphics.h"
#include "veru/function/callable_procedure.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/popup_button.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/theme.h"
#include "veru/trace/trace_statement.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/redraw.h"

#include <algorithm>
#include <cstdint>
#include <vector>


namespace nanoui
{


   namespace
   {


      // A rectangle at a place in screen coordinates; a pop-up's is widened by its arrow.
      ::rectangle_type < int > screen_rectangle(::nanoui::Widget * pwidget, const ::point_type < int > & point)
      {

         auto pointParent = pwidget->m_pwidgetParent ? pwidget->m_pwidgetParent->absolute_position() : ::point_type < int >{};

         ::rectangle_type < int > rectangle{ pointParent.x + point.x, pointParent.y + point.y, pointParent.x + point.x + pwidget->m_size.cx, pointParent.y + point.y + pwidget->m_size.cy };

         if (auto ppopup = dynamic_cast < ::nanoui::Popup * >(pwidget))
         {

            if (ppopup->m_eside == ::nanoui::e_popup_side_right)
            {

               rectangle.left -= ppopup->m_iAnchorSize;

            }
            else
            {

               rectangle.right += ppopup->m_iAnchorSize;

            }

         }

         return rectangle;

      }


      void mix(unsigned long long & uSignature, unsigned long long u)
      {

         uSignature = (uSignature ^ u) * 0x100000001B3ull;

      }


      void mix_widget_state(unsigned long long & uSignature, ::nanoui::Widget * pwidget)
      {

         mix(uSignature, (unsigned long long) pwidget->m_bVisible | (unsigned long long) pwidget->m_bEnabled << 1 | (unsigned long long) pwidget->m_bHover << 2
            | (unsigned long long) pwidget->m_bMouseFocus << 3 | (unsigned long long) pwidget->focused() << 4 | (unsigned long long) pwidget->m_bNeedLayout << 5
            | (unsigned long long) pwidget->m_procedurePendingLayout.is_set() << 6);

         mix(uSignature, (unsigned long long) (unsigned int) pwidget->m_point.x << 32 | (unsigned int) pwidget->m_point.y);

         mix(uSignature, (unsigned long long) (unsigned int) pwidget->m_size.cx << 32 | (unsigned int) pwidget->m_size.cy);

         mix(uSignature, (unsigned long long) (std::uintptr_t) pwidget->m_ptheme.get());

         for (auto & pchild : pwidget->m_children)
         {

            mix_widget_state(uSignature, pchild);

         }

      }


      // The frame being drawn and the rectangles it paints: none, the whole frame.
      ::draw2d::graphics * frame_graphics(::nano2d::context * pcontext)
      {

         auto pdraw2dcontext = dynamic_cast < ::nano2d::draw2d_context * >(pcontext);

         return pdraw2dcontext ? pdraw2dcontext->m_pgraphics.get() : nullptr;

      }


      const std::vector < ::rectangle_type < int > > & frame_painting_rectangles(::draw2d::graphics * pgraphics)
      {

         static const std::vector < ::rectangle_type < int > > rectanglesWhole;

         return pgraphics->m_predraw ? pgraphics->m_predraw->m_rectanglea : rectanglesWhole;

      }


      void trace_rectangle(::nanoui::Widget * pwidget, const char * pszFormat, const ::rectangle_type < int > & rectangle)
      {

         pwidget->trace_information_format(pszFormat, rectangle.left, rectangle.top, rectangle.right, rectangle.bottom);

      }


      // Moves the window to the place and its open pop-ups by the same displacement.
      void place_with_popups(::nanoui::Window * pwindow, const ::point_type < int > & point)
      {

         const ::size_type < int > sizeShift{ point.x - pwindow->m_point.x, point.y - pwindow->m_point.y };

         pwindow->m_point = point;

         for (auto & ppopupbutton : pwindow->m_popupbuttonaOpen)
         {

            if (auto ppopup = ppopupbutton->m_ppopup.get())
            {

               ppopup->m_point.x += sizeShift.cx;

               ppopup->m_point.y += sizeShift.cy;

            }

         }

      }


   } // namespace


   Window::Window(::nanoui::Widget * pwidgetParent, const ::string & strTitle) :
      ::nanoui::Widget(pwidgetParent),
      m_strTitle(strTitle)
   {

   }


   Window::~Window() = default;


   int Window::title_height()
   {

      if (m_strTitle.is_empty() || !m_ptheme)
      {

         return 0;

      }

      return m_ptheme->m_iWindowHeaderHeight;

   }


   ::nanoui::Widget * Window::button_panel()
   {

      if (!m_pwidgetButtonPanel)
      {

         m_pwidgetButtonPanel = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(this));

         m_pwidgetButtonPanel->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(e_orientation_horizontal, e_alignment_middle, {}, 4));

      }

      return m_pwidgetButtonPanel.get();

   }


   void Window::refresh_placement()
   {

   }


   void Window::detach()
   {

      // The open buttons hold this window through their parents.
      m_popupbuttonaOpen.clear();

      if (m_pwidgetButtonPanel)
      {

         try
         {

            m_pwidgetButtonPanel->dispose();

         }
         catch (...)
         {

         }

         m_pwidgetButtonPanel.release();

      }

      ::nanoui::Widget::detach();

   }


   bool Window::mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers)
   {

      if (::nanoui::Widget::mouse_button_event(point, iButton, bDown, bFlag, iModifiers))
      {

         return true;

      }

      if (iButton != e_mouse_button_left)
      {

         return false;

      }

      if (bDown)
      {

         // The drag area is the title bar itself, in the window's own coordinates: a window
         // without a title (a pop-up) has none.
         const int iHeader = title_height();

         if (point.y < 0 || point.y >= iHeader)
         {

            m_bDragging = false;

            return false;

         }

         m_bDragging = true;

         set_mouse_capture();

         auto pscreen = screen();

         m_pointDragStartMouse = pscreen ? pscreen->m_pointMouse : point;

         m_pointDragStartPosition = m_point;

         m_pointLastDrawn = m_point;

         return true;

      }

      if (!m_bDragging)
      {

         return false;

      }

      // The drop lands where the button is released: the last move heard may lie short of it
      // (moves are merged while the program is busy, and a release can come without one).
      Window::mouse_motion_event(point, {}, true, iModifiers | ::appearance::e_button_kind_left);

      release_mouse_capture();

      // The last step's repaint may still be pending: whoever is told of the move reads the
      // place where the window is drawn after the release.
      place_with_popups(this, m_pointLastDrawn);

      if (m_callbackMoved.is_set())
      {

         m_callbackMoved();

      }

      m_bDragging = false;

      return true;

   }


   bool Window::mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & sizeRelative, bool bButton, long long iModifiers)
   {

      if (!m_bDragging || !(iModifiers & ::appearance::e_button_kind_left) || !bButton)
      {

         return ::nanoui::Widget::mouse_motion_event(point, sizeRelative, bButton, iModifiers);

      }

      auto pscreen = screen();

      const auto pointMouse = pscreen ? pscreen->m_pointMouse : point;

      const auto sizeParent = m_pwidgetParent ? m_pwidgetParent->m_size : ::size_type < int >{};

      ::point_type < int > pointNew
      {
         m_pointDragStartPosition.x + pointMouse.x - m_pointDragStartMouse.x,
         m_pointDragStartPosition.y + pointMouse.y - m_pointDragStartMouse.y,
      };

      // The lower bound first: a window wider than its parent ends at a negative place.
      pointNew.x = ::std::min(::std::max(pointNew.x, 0), sizeParent.cx - m_size.cx);

      pointNew.y = ::std::min(::std::max(pointNew.y, 0), sizeParent.cy - m_size.cy);

      if (pointNew == m_pointLastDrawn)
      {

         return true;

      }

      ::std::vector < ::rectangle_type < int > > rectangles;

      const ::size_type < int > sizeMove{ pointNew.x - m_pointLastDrawn.x, pointNew.y - m_pointLastDrawn.y };

      auto add = [&](::nanoui::Widget * pwidget, const ::point_type < int > & pointAt, const char * pszFormat)
      {

         rectangles.push_back(screen_rectangle(pwidget, pointAt));

         trace_rectangle(this, pszFormat, rectangles.back());

      };

      add(this, m_pointLastDrawn, "rectangleOld (%d, %d, %d, %d)");

      for (auto & ppopupbutton : m_popupbuttonaOpen)
      {

         if (auto ppopup = ppopupbutton->m_ppopup.get())
         {

            add(ppopup, ppopup->m_pointLastDrawn, "extra Popup Button : rectangleOld (%d, %d, %d, %d)");

         }

      }

      add(this, pointNew, "rectangleNew (%d, %d, %d, %d)");

      for (auto & ppopupbutton : m_popupbuttonaOpen)
      {

         if (auto ppopup = ppopupbutton->m_ppopup.get())
         {

            const ::point_type < int > pointPopup{ ppopup->m_pointLastDrawn.x + sizeMove.cx, ppopup->m_pointLastDrawn.y + sizeMove.cy };

            add(ppopup, pointPopup, "extra Popup Button : rectangleNew (%d, %d, %d, %d)");

         }

      }

      ::pointer < ::nanoui::Window > pwindow(this);

      auto callback = ::procedure_of([pwindow, pointNew]()
      {

         place_with_popups(pwindow.get(), pointNew);

      });

      if (pscreen && pscreen->m_phost)
      {

         pscreen->m_bRedrawRequested = true;

         pscreen->m_phost->set_need_redraw(rectangles, callback);

      }

      post_redraw();

      m_pointLastDrawn = pointNew;

      return true;

   }


   bool Window::mouse_enter_event(const ::point_type < int > & point, bool bEnter, long long iModifiers)
   {

      const bool bHoverBefore = m_bHover;

      ::nanoui::Widget::mouse_enter_event(point, bEnter, iModifiers);

      // The body's fill follows the pointer: lit until drawn again otherwise.
      if (m_bHover != bHoverBefore)
      {

         set_need_redraw();

         post_redraw();

      }

      return true;

   }


   bool Window::scroll_event(const ::point_type < int > & point, const ::size_type < float > & sizeDelta)
   {

      ::nanoui::Widget::scroll_event(point, sizeDelta);

      return true;

   }


   void Window::defer_layout(::nano2d::context * pcontext)
   {

      ::nanoui::Widget::defer_layout(pcontext);

      if (!m_bCenterPending)
      {

         return;

      }

      m_bCenterPending = false;

      auto pscreen = screen();

      if (m_size.cx == 0 && m_size.cy == 0)
      {

         set_size(preferred_size(pcontext, true));

      }

      if (!pscreen)
      {

         return;

      }

      pscreen->set_need_layout();

      m_point = { (pscreen->m_size.cx - m_size.cx) / 2, (pscreen->m_size.cy - m_size.cy) / 2 };

      set_need_redraw();

      post_redraw();

   }


   ::size_type < int > Window::preferred_size(::nano2d::context * pcontext, bool bRecalculate)
   {

      const bool bPanelVisible = m_pwidgetButtonPanel && m_pwidgetButtonPanel->m_bVisible;

      if (m_pwidgetButtonPanel)
      {

         m_pwidgetButtonPanel->m_bVisible = false;

      }

      auto size = ::nanoui::Widget::preferred_size(pcontext, bRecalculate);

      if (m_pwidgetButtonPanel)
      {

         m_pwidgetButtonPanel->m_bVisible = bPanelVisible;

      }

      if (bRecalculate && pcontext)
      {

         pcontext->font_size(18.f);

         pcontext->font_face("sans-bold");

         float fa[4] = {};

         pcontext->text_bounds(0.f, 0.f, m_strTitle, fa);

         m_fTitleMinX = fa[0];
         m_fTitleMinY = fa[1];
         m_fTitleMaxX = fa[2];
         m_fTitleMaxY = fa[3];

      }

      return
      {
         ::std::max(size.cx, (int) (m_fTitleMaxX - m_fTitleMinX + 20.f)),
         ::std::max(size.cy, (int) (m_fTitleMaxY - m_fTitleMinY)),
      };

   }


   void Window::perform_layout(::nano2d::context * pcontext, bool bRecalculate)
   {

      if (!m_pwidgetButtonPanel)
      {

         ::nanoui::Widget::perform_layout(pcontext, bRecalculate);

         return;

      }

      auto ppanel = m_pwidgetButtonPanel;

      ppanel->m_bVisible = false;

      ::nanoui::Widget::perform_layout(pcontext, bRecalculate);

      for (auto & pbutton : ppanel->m_children)
      {

         pbutton->set_fixed_size({ 22, 22 });

         pbutton->m_iFontSize = 15;

      }

      ppanel->m_bVisible = true;

      ppanel->set_size({ m_size.cx, 22 });

      auto sizePreferred = ppanel->preferred_size(pcontext, bRecalculate);

      ppanel->m_point = { m_size.cx - sizePreferred.cx - 5, 3 };

      ppanel->perform_layout(pcontext, bRecalculate);

   }


   void Window::draw(::nano2d::context * pcontext)
   {

      trace_information() << "Draw Window!! " << type_name();

      if (!should_draw(pcontext) || !m_ptheme)
      {

         return;

      }

      const auto uSignature = kept_picture_signature();

      if (put_back_kept_picture(pcontext, uSignature))
      {

         return;

      }

      auto pimageKeeping = begin_keeping_picture(pcontext);

      draw_window_and_widgets(pcontext);

      if (!pimageKeeping)
      {

         return;

      }

      // What the back-end still holds is drawn before the pixels are read.
      frame_graphics(pcontext)->sync();

      const bool bSame = kept_picture_signature() == uSignature;

      if (!m_keptpicture.finish(pimageKeeping, uSignature))
      {

         draw_window_and_widgets(pcontext);

         return;

      }

      if (!bSame)
      {

         m_keptpicture.drop();

      }

   }


   void Window::draw_window_and_widgets(::nano2d::context * pcontext)
   {

      const float r = (float) m_ptheme->m_iWindowCornerRadius;

      const float hh = (float) m_ptheme->m_iWindowHeaderHeight;

      const float x = (float) m_point.x;

      const float y = (float) m_point.y;

      const float w = (float) m_size.cx;

      const float h = (float) m_size.cy;

      pcontext->save();

      if (m_bOpaqueBody)
      {

         auto colorBacking = m_ptheme->m_colorWindowFillUnfocused;

         colorBacking.m_uchAlpha = 255;

         pcontext->begin_path();

         pcontext->rounded_rect(x, y, w, h, r);

         pcontext->fill_color(colorBacking);

         pcontext->fill();

      }

      pcontext->begin_path();

      pcontext->rounded_rect(x, y, w, h, r);

      pcontext->fill_color(m_bHover ? m_ptheme->m_colorWindowFillFocused : m_ptheme->m_colorWindowFillUnfocused);

      pcontext->fill();

      if (!m_strTitle.is_empty())
      {

         auto paint = pcontext->linear_gradient(x, y, x, y + hh, m_ptheme->m_colorWindowHeaderTop, m_ptheme->m_colorWindowHeaderBottom);

         pcontext->begin_path();

         pcontext->rounded_rect(x, y, w, hh, r);

         pcontext->fill_paint(paint);

         pcontext->fill();

         pcontext->begin_path();

         pcontext->move_to(x + 0.5f, y + hh - 1.5f);

         pcontext->line_to(x + w - 0.5f, y + hh - 1.5f);

         pcontext->stroke_color(m_ptheme->m_colorWindowHeaderSeparatorBottom);

         pcontext->stroke();

         pcontext->font_size(18.f);

         pcontext->font_face("sans-bold");

         pcontext->text_align(18);

         pcontext->fill_color(focused() ? m_ptheme->m_colorWindowTitleFocused : m_ptheme->m_colorWindowTitleUnfocused);

         pcontext->text(x + w * 0.5f, y + hh * 0.5f - 1.f, m_strTitle);

      }

      pcontext->restore();

      ::nanoui::Widget::draw(pcontext);

   }


   void Window::on_redraw_asked()
   {

      m_uRedrawsAsked++;

   }


   unsigned long long Window::kept_picture_signature()
   {

      unsigned long long uSignature = 0xCBF29CE484222325ull;

      mix(uSignature, m_uRedrawsAsked.load());

      for (auto psz = m_strTitle.c_str(); *psz; psz++)
      {

         mix(uSignature, (unsigned char) *psz);

      }

      mix_widget_state(uSignature, this);

      return uSignature;

   }


   bool Window::put_back_kept_picture(::nano2d::context * pcontext, unsigned long long uSignature)
   {

      auto pgraphics = frame_graphics(pcontext);

      if (!m_bOpaqueBody || !pgraphics || !m_keptpicture.is_kept(host_rectangle(), uSignature))
      {

         return false;

      }

      const auto & rectangles = frame_painting_rectangles(pgraphics);

      if (rectangles.empty())
      {

         return false;

      }

      ::string strClip;

      auto pimage = pgraphics->in_place_pixels(strClip);

      if (!pimage)
      {

         return false;

      }

      m_keptpicture.put_back(pimage, rectangles);

      return true;

   }


   ::image::image * Window::begin_keeping_picture(::nano2d::context * pcontext)
   {

      auto pgraphics = frame_graphics(pcontext);

      if (!m_bOpaqueBody || !pgraphics)
      {

         return nullptr;

      }

      const auto rectangle = host_rectangle();

      const auto & rectangles = frame_painting_rectangles(pgraphics);

      // Kept only where this frame draws all of it.
      if (!rectangles.empty() && std::none_of(rectangles.begin(), rectangles.end(), [&](const ::rectangle_type < int > & rectanglePainting) { return rectanglePainting.holds(rectangle); }))
      {

         return nullptr;

      }

      ::string strClip;

      auto pimage = pgraphics->in_place_pixels(strClip);

      return pimage && m_keptpicture.begin(pimage, rectangle) ? pimage : nullptr;

   }


} // namespace nanoui
