#include "veru/nanoui/screen.h"

#include "veru/draw2d/graphics.h"
#include "veru/exception/exception.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/font_sink.h"
#include "veru/nano2d/shape_cache.h"
#include "veru/nano2d/text_masks.h"
#include "veru/nano2d/paint.h"
#include "veru/nano2d/text_box.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/theme.h"
#include "veru/nanoui/window.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/redraw.h"

#include <algorithm>
#include <mutex>


namespace nanoui
{


   namespace
   {


      int button_bits_of(long long iButtonKind)
      {

         int iButton = 0;

         if (iButtonKind & ::appearance::e_button_kind_left) iButton |= e_mouse_button_left;

         if (iButtonKind & ::appearance::e_button_kind_right) iButton |= e_mouse_button_right;

         if (iButtonKind & ::appearance::e_button_kind_middle) iButton |= e_mouse_button_middle;

         return iButton;

      }


      // A widget below asked to be laid out again, which the next frame does.
      bool layout_pending_below(::nanoui::Widget * pwidget)
      {

         for (auto & pchild : pwidget->m_children)
         {

            if (pchild && (pchild->m_bNeedLayout || pchild->m_procedurePendingLayout.is_set() || layout_pending_below(pchild)))
            {

               return true;

            }

         }

         return false;

      }


   } // namespace


   Screen::Screen(::user::interaction * phost, const ::size_type < int > & size) :
      ::nanoui::Widget(nullptr),
      m_phost(phost)
   {

      create_resources();

      Widget::set_size(size);

      m_iModifiers = 0;

   }


   Screen::~Screen() = default;


   void Screen::create_resources()
   {

      m_pfontsink = ::pointer < ::nano2d::font_sink >::adopt(new ::nano2d::font_sink());

      if (m_phost)
      {

         m_pfontsink->initialize(m_phost.get());

      }

      m_pshapecache = ::pointer < ::nano2d::shape_cache >::adopt(new ::nano2d::shape_cache());

      m_ptextmasks = ::pointer < ::nano2d::text_masks >::adopt(new ::nano2d::text_masks(::nano2d::text_masks::e_first_draw_kept));

      set_theme(::pointer < ::nanoui::Theme >::adopt(new ::nanoui::Theme()).get());

   }


   ::pointer < ::nano2d::draw2d_context > Screen::create_context(::draw2d::graphics * pgraphics)
   {

      auto pcontext = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());

      pcontext->set_graphics(pgraphics);

      pcontext->set_font_sink(m_pfontsink.get());

      pcontext->set_shape_cache(m_pshapecache.get());

      pcontext->set_text_masks(m_ptextmasks.get());

      return pcontext;

   }


   ::veru::time Screen::current_time()
   {

      return ::veru::time::now();

   }


   double Screen::seconds_since_interaction()
   {

      auto time = current_time();

      return (double) (time.m_iSecond - m_timeLastInteraction.m_iSecond) + (double) (time.m_iNanosecond - m_timeLastInteraction.m_iNanosecond) / 1e9;

   }


   float Screen::tooltip_opacity(double t)
   {

      const double dOpacity = 1.6 * (t - 0.5);

      return (float) (dOpacity < 1.0 ? dOpacity : 1.0);

   }


   void Screen::draw_all(::nano2d::context * pcontext)
   {

      on_before_draw(pcontext);

      draw_contents(pcontext);

      draw_widgets(pcontext);

      on_after_draw(pcontext);

   }


   void Screen::draw_background(::nano2d::context * pcontext)
   {

      pcontext->begin_path();

      pcontext->rect((float) m_point.x, (float) m_point.y, (float) m_size.cx, (float) m_size.cy);

      pcontext->fill_color(::nano2d::argb(m_uBackgroundColor));

      // A path fill of the whole screen is slow on GDI+; a rectangle fill paints the same pixels
      // under the same transform and clip and leaves the path as it is.
      auto pdraw2dcontext = dynamic_cast < ::nano2d::draw2d_context * >(pcontext);

      if (pdraw2dcontext && pdraw2dcontext->m_pgraphics)
      {

         ::rectangle_type < double > rectangle{ (double) m_point.x, (double) m_point.y, (double) (m_point.x + m_size.cx), (double) (m_point.y + m_size.cy) };

         // GDI+ walks every pixel of a clipped fill: a partial frame fills only around its clip.
         ::rectangle_type < double > rectangleClip;

         if (pdraw2dcontext->m_pgraphics->get_clip_box(rectangleClip))
         {

            rectangle.left = std::max(rectangle.left, rectangleClip.left - 1.0);
            rectangle.top = std::max(rectangle.top, rectangleClip.top - 1.0);
            rectangle.right = std::min(rectangle.right, rectangleClip.right + 1.0);
            rectangle.bottom = std::min(rectangle.bottom, rectangleClip.bottom + 1.0);

         }

         if (rectangle.left < rectangle.right && rectangle.top < rectangle.bottom)
         {

            pdraw2dcontext->m_pgraphics->fill_rectangle(rectangle, ::nano2d::argb(m_uBackgroundColor));

         }

         return;

      }

      pcontext->fill();

   }


   void Screen::on_before_draw(::nano2d::context *)
   {

   }


   void Screen::draw_contents(::nano2d::context * pcontext)
   {

      draw_background(pcontext);

   }


   void Screen::on_after_draw(::nano2d::context *)
   {

   }


   bool Screen::is_pressed_widget(::nanoui::Widget * pwidget)
   {

      return pwidget && pwidget == m_pwidgetPressed.get();

   }


   bool Screen::on_resize(const ::size_type < int > &)
   {

      return true;

   }


   bool Screen::allow_mouse_press(::nanoui::Widget *)
   {

      return true;

   }


   void Screen::on_close()
   {

   }


   void Screen::update_focus(::nanoui::Widget * pwidget)
   {

      ::pointer < ::nanoui::Widget > pwidgetHold(pwidget);

      auto focuspathOld = m_focuspath;

      m_focuspath.clear();

      for (auto & pwidgetFocused : focuspathOld)
      {

         pwidgetFocused->focus_event(false);

      }

      ::nanoui::Widget * pwindow = nullptr;

      for (auto pwidgetUp = pwidget; pwidgetUp; pwidgetUp = pwidgetUp->m_pwidgetParent.get())
      {

         m_focuspath.add(pwidgetUp);

         if (dynamic_cast < ::nanoui::Window * >(pwidgetUp))
         {

            pwindow = pwidgetUp;

         }

      }

      auto focuspathNew = m_focuspath;

      for (auto i = focuspathNew.get_upper_bound(); i >= 0; i--)
      {

         focuspathNew[i]->focus_event(true);

      }

      if (pwindow)
      {

         raise_window(pwindow);

      }

   }


   void Screen::release_focus_path(::nanoui::Widget * pwidget)
   {

      if (m_focuspath.find_first(pwidget) < 0)
      {

         return;

      }

      while (m_focuspath.has_element())
      {

         ::pointer < ::nanoui::Widget > pwidgetFront = m_focuspath.first();

         m_focuspath.erase_at(0);

         pwidgetFront->focus_event(false);

         if (pwidgetFront.get() == pwidget)
         {

            break;

         }

      }

   }


   void Screen::set_mouse_capture(::nanoui::Widget * pwidget)
   {

      m_pwidgetCapture = pwidget;

      if (m_pwidgetCapture && m_phost)
      {

         m_phost->set_mouse_capture();

      }

   }


   void Screen::release_mouse_capture()
   {

      m_pwidgetCapture.release();

      if (m_phost)
      {

         m_phost->defer_release_mouse_capture();

      }

   }


   void Screen::set_size(const ::size_type < int > & size)
   {

      Widget::set_size(size);

      m_bChangedSinceFrame = true;

      if (!m_phost)
      {

         return;

      }

      auto sizeClient = m_phost->client_size();

      if ((int) sizeClient.cx == size.cx && (int) sizeClient.cy == size.cy)
      {

         return;

      }

      m_phost->set_size(size);

      m_phost->set_need_update();

      m_phost->set_need_redraw({}, {});

      m_phost->post_redraw();

   }


   ::point_type < int > Screen::relative_to(::nanoui::Widget * pwidget, const ::point_type < int > & point)
   {

      auto pointAbsolute = pwidget->absolute_position();

      ::point_type < int > pointRelative{ point.x - pointAbsolute.x, point.y - pointAbsolute.y };

      if (pwidget->m_pwidgetParent)
      {

         auto pointOffset = pwidget->m_pwidgetParent->total_child_offset();

         pointRelative.x -= pointOffset.x;

         pointRelative.y -= pointOffset.y;

      }

      return pointRelative;

   }


   void Screen::end_drag_capture()
   {

      m_pwidgetDragSource.release();

      // A drag group held the capture from the press so that its items hear the release.
      if (m_pwidgetDragGroup)
      {

         m_pwidgetDragGroup = nullptr;

         release_mouse_capture();

      }

      if (!m_pparticleDragCapture)
      {

         return;

      }

      if (auto pinteraction = dynamic_cast < ::user::interaction * >(m_pparticleDragCapture.get()))
      {

         pinteraction->defer_release_mouse_capture();

      }

      m_pparticleDragCapture.release();

   }


   bool Screen::mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers)
   {

      m_pointMouse = point;

      if (m_pwidgetCapture)
      {

         ::pointer < ::nanoui::Widget > pwidgetCapture = m_pwidgetCapture;

         const bool bHandled = pwidgetCapture->mouse_button_event(relative_to(pwidgetCapture.get(), point), iButton, bDown, bFlag, iModifiers);

         if (!bDown)
         {

            // The press may have started a drag before the widget took the capture: the
            // release ends it here too, or the next press would find no widget.
            m_bDragActive = false;

            m_pwidgetDrag.release();

            end_drag_capture();

         }

         return bHandled;

      }

      m_iModifiers = iModifiers;

      m_timeLastInteraction = current_time();

      if (m_focuspath.get_count() >= 2)
      {

         auto pwindow = dynamic_cast < ::nanoui::Window * >(m_focuspath[m_focuspath.get_count() - 2].get());

         if (pwindow && pwindow->m_bModal)
         {

            const ::point_type < int > pointWindow{ m_pointMouse.x - pwindow->m_point.x, m_pointMouse.y - pwindow->m_point.y };

            if (!pwindow->contains(pointWindow))
            {

               return false;

            }

         }

      }

      bool bHandled = false;

      if (iButton == e_mouse_button_left || iButton == e_mouse_button_right)
      {

         if (bDown && !m_bDragActive)
         {

            auto pwidget = find_widget(m_pointMouse);

            if (!allow_mouse_press(pwidget))
            {

               return true;

            }

            m_pwidgetDrag = pwidget == this ? nullptr : pwidget;

            m_bDragActive = m_pwidgetDrag.is_set();

            if (!m_pwidgetDrag)
            {

               update_focus(nullptr);

            }

         }
         else if (!bDown)
         {

            m_pwidgetRelease = find_widget(m_pointMouse);

            if (m_bDragActive && m_pwidgetDrag && m_pwidgetDrag != m_pwidgetRelease && !m_pwidgetDragSource)
            {

               ::pointer < ::nanoui::Widget > pwidgetDrag = m_pwidgetDrag;

               auto pointAbsolute = pwidgetDrag->absolute_position();

               bHandled |= pwidgetDrag->mouse_button_event({ m_pointMouse.x - pointAbsolute.x, m_pointMouse.y - pointAbsolute.y }, iButton, false, bFlag, iModifiers);

            }

            m_bDragActive = false;

            m_pwidgetDrag.release();

         }

      }

      bHandled |= Widget::mouse_button_event(m_pointMouse, iButton, bDown, bFlag, iModifiers);

      if (!bDown)
      {

         end_drag_capture();

      }

      return bHandled;

   }


   bool Screen::keyboard_event(long long iKey, long long iScanCode, int iAction, long long iModifiers, const ::string & strText)
   {

      auto focuspath = m_focuspath;

      for (auto i = 0; i + 1 < focuspath.get_count(); i++)
      {

         if (focuspath[i]->keyboard_event(iKey, iScanCode, iAction, iModifiers, strText))
         {

            return true;

         }

      }

      return false;

   }


   bool Screen::keyboard_character_event(unsigned int uCharacter)
   {

      auto focuspath = m_focuspath;

      for (auto i = focuspath.get_count() - 2; i >= 0; i--)
      {

         auto pwidget = focuspath[i].get();

         if (m_focuspath.find_first(pwidget) < 0)
         {

            continue;

         }

         if (pwidget->keyboard_character_event(uCharacter))
         {

            return true;

         }

      }

      return false;

   }


   void Screen::set_need_layout()
   {

      m_bNeedLayout = true;

      m_bChangedSinceFrame = true;

   }


   void Screen::draw(::nano2d::context * pcontext)
   {

      ::user::interaction_lock lock(m_phost.get());

      if (m_bNeedLayout)
      {

         m_bNeedLayout = false;

         perform_layout(pcontext, true);

      }

      draw_all(pcontext);

   }


   void Screen::set_interaction(::user::interaction * pinteraction)
   {

      m_phost = pinteraction;

      auto sizeClient = pinteraction->client_size();

      Widget::set_size({ (int) sizeClient.cx, (int) sizeClient.cy });

      pinteraction->set_need_update();

      pinteraction->set_need_redraw({}, {});

      pinteraction->post_redraw();

   }


   ::size_type < int > Screen::get_preferred_size(::draw2d::graphics * pgraphics)
   {

      auto pcontext = create_context(pgraphics);

      return preferred_size(pcontext.get(), true);

   }


   void Screen::on_layout(::draw2d::graphics * pgraphics)
   {

      auto pcontext = create_context(pgraphics);

      auto sizeClient = m_phost->client_size();

      const ::size_type < int > size{ (int) sizeClient.cx, (int) sizeClient.cy };

      set_size(size);

      on_resize(size);

      perform_layout(pcontext.get(), true);

   }


   void Screen::on_draw(::draw2d::graphics * pgraphics)
   {

      m_pgraphicsLastFrame.release();

      m_bChangedSinceFrame = false;

      auto pcontext = create_context(pgraphics);

      // A partial frame draws only some widgets: what the others keep is not left unused.
      const bool bWhole = !pgraphics->m_predraw || pgraphics->m_predraw->m_rectanglea.empty();

      if (m_pshapecache && bWhole)
      {

         m_pshapecache->next_pass();

      }

      if (m_ptextmasks && bWhole)
      {

         m_ptextmasks->next_pass();

      }

      pgraphics->offset_origin(-m_point.x, -m_point.y);

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      draw(pcontext.get());

      // Kept only once drawn whole: a frame that threw left its picture unfinished.
      m_pgraphicsLastFrame = pgraphics;

      m_sizeLastFrame = m_size;

   }


   bool Screen::keeps_last_frame(::draw2d::graphics * pgraphics)
   {

      if (m_bChangedSinceFrame || m_bNeedLayout || ::is_null(pgraphics) || m_pgraphicsLastFrame.get() != pgraphics || m_sizeLastFrame != m_size)
      {

         return false;

      }

      ::user::interaction_lock lock(m_phost.get());

      return !m_procedurePendingLayout.is_set() && !layout_pending_below(this) && !tooltip_pending();

   }


   bool Screen::tooltip_pending()
   {

      auto pwidget = find_widget(m_pointMouse);

      return pwidget && !pwidget->m_strTooltip.is_empty();

   }


   bool Screen::on_mouse_enter(const ::point_type < int > & point, long long iModifiers)
   {

      m_bChangedSinceFrame = true;

      return mouse_enter_event(point, true, iModifiers);

   }


   bool Screen::on_mouse_leave()
   {

      m_bChangedSinceFrame = true;

      return mouse_enter_event({}, false, 0);

   }


   bool Screen::on_button_down(long long iButtonKind, const ::point_type < int > & point, long long iModifiers, bool bFlag)
   {

      m_bChangedSinceFrame = true;

      return mouse_button_event({ point.x + m_point.x, point.y + m_point.y }, button_bits_of(iButtonKind), true, bFlag, iModifiers);

   }


   bool Screen::on_button_up(long long iButtonKind, const ::point_type < int > & point, long long iModifiers)
   {

      m_bChangedSinceFrame = true;

      const bool bHandled = mouse_button_event({ point.x + m_point.x, point.y + m_point.y }, button_bits_of(iButtonKind), false, false, iModifiers);

      m_pwidgetPressed.release();

      m_pwidgetDrag.release();

      m_pwidgetRelease.release();

      return bHandled;

   }


   bool Screen::on_mouse_move(const ::point_type < int > & point, bool bLeftButton, long long iModifiers)
   {

      m_bChangedSinceFrame = true;

      ::user::interaction_lock lock(m_phost.get());

      m_bMouseFocus = true;

      const ::size_type < int > sizeRelative{ point.x - m_pointMouse.x, point.y - m_pointMouse.y };

      m_pointMouse = point;

      bool bHandled = false;

      if (m_pwidgetCapture)
      {

         ::pointer < ::nanoui::Widget > pwidgetCapture = m_pwidgetCapture;

         bHandled = pwidgetCapture->mouse_motion_event(relative_to(pwidgetCapture.get(), point), sizeRelative, bLeftButton, iModifiers);

      }
      else
      {

         m_timeLastInteraction = current_time();

         bool bDragTook = false;

         if (m_bDragActive && m_pwidgetDrag && !m_pwidgetDragSource)
         {

            ::pointer < ::nanoui::Widget > pwidgetDrag = m_pwidgetDrag;

            auto pointAbsolute = pwidgetDrag->absolute_position();

            bDragTook = pwidgetDrag->mouse_motion_event({ point.x - pointAbsolute.x, point.y - pointAbsolute.y }, sizeRelative, bLeftButton, iModifiers);

            bHandled = bDragTook;

         }

         if (!bDragTook)
         {

            if (!m_bDragActive || !m_pwidgetDrag)
            {

               auto pwidget = find_widget(point);

               // Over the screen itself its own kind would be the last widget's, for ever.
               if (pwidget == this)
               {

                  m_iCursor = e_cursor_arrow;

               }
               else if (pwidget)
               {

                  m_iCursor = pwidget->m_iCursor;

               }

            }

            bHandled = Widget::mouse_motion_event(point, sizeRelative, bLeftButton, iModifiers);

         }

      }

      if (m_phost)
      {

         m_phost->set_cursor(m_iCursor == e_cursor_text ? "text_select" : "arrow");

      }

      return bHandled;

   }


   bool Screen::on_mouse_wheel(const ::point_type < int > & point, double dx, double dy)
   {

      m_bChangedSinceFrame = true;

      return scroll_event(point, { (float) dx, (float) dy });

   }


   bool Screen::on_key_down(long long iKey, long long iScanCode, long long iModifiers, const ::string & strText)
   {

      m_bChangedSinceFrame = true;

      return keyboard_event(iKey, iScanCode, 256, iModifiers, strText);

   }


   bool Screen::on_key_up(long long iKey, long long iScanCode, long long iModifiers)
   {

      m_bChangedSinceFrame = true;

      return keyboard_event(iKey, iScanCode, 257, iModifiers, {});

   }


   bool Screen::on_character(unsigned int uCharacter)
   {

      m_bChangedSinceFrame = true;

      return keyboard_character_event(uCharacter);

   }


   void Screen::dispose_window(::nanoui::Widget * pwindow)
   {

      ::pointer < ::nanoui::Widget > pwindowHold(pwindow);

      if (m_focuspath.find_first(pwindow) >= 0)
      {

         m_focuspath.clear();

      }

      if (m_pwidgetDrag.get() == pwindow)
      {

         m_pwidgetDrag.release();

      }

      pwindow->set_need_redraw();

      pwindow->post_redraw();

      remove_child(pwindow);

   }


   void Screen::raise_window(::nanoui::Widget * pwindow)
   {

      ::pointer < ::nanoui::Widget > pwindowHold(pwindow);

      {

         ::user::interaction_lock lock(m_phost.get());

         if (m_children.erase(pwindow) > 0)
         {

            m_children.add(pwindow);

         }

      }

      // The window's pop-ups stay above it.
      while (auto ppopup = popup_below(pwindow))
      {

         raise_window(ppopup);

      }

      set_need_redraw();

   }


   ::nanoui::Widget * Screen::popup_below(::nanoui::Widget * pwindow)
   {

      ::user::interaction_lock lock(m_phost.get());

      for (auto & pchild : m_children)
      {

         if (pchild.get() == pwindow)
         {

            return nullptr;

         }

         auto ppopup = dynamic_cast < ::nanoui::Popup * >(pchild.get());

         if (ppopup && ppopup->m_pwindowParent == pwindow)
         {

            return ppopup;

         }

      }

      return nullptr;

   }


   void Screen::draw_widgets(::nano2d::context * pcontext)
   {

      Widget::draw(pcontext);

      draw_tooltip(pcontext);

   }


   void Screen::draw_tooltip(::nano2d::context * pcontext)
   {

      const double t = seconds_since_interaction();

      if (t <= 0.5)
      {

         return;

      }

      auto pwidget = find_widget(m_pointMouse);

      if (!pwidget || pwidget->m_strTooltip.is_empty())
      {

         return;

      }

      pcontext->font_face("sans");

      pcontext->font_size(15.f);

      pcontext->text_align(9);

      auto pointWidget = pwidget->absolute_position();

      int x = pointWidget.x + pwidget->m_size.cx / 2;

      const int y = pointWidget.y + pwidget->m_size.cy + 10;

      float fa[4] = {};

      pcontext->text_bounds((float) x, (float) y, pwidget->m_strTooltip, fa);

      int h = (int) ((fa[2] - fa[0]) / 2.f);

      if (h > 75)
      {

         pcontext->text_align(10);

         pwidget->m_ptextboxTooltip = pcontext->break_text(pwidget->m_strTooltip, 150.f);

         pcontext->text_box_bounds((float) x, (float) y, pwidget->m_ptextboxTooltip.get(), fa);

         h = (int) ((fa[2] - fa[0]) / 2.f);

      }
      else
      {

         // A short tooltip is one row as wide as its text; measured and never drawn before.
         pwidget->m_ptextboxTooltip = pcontext->break_text(pwidget->m_strTooltip, fa[2] - fa[0] + 1.f);

      }

      ::pointer < ::nano2d::text_box > ptextbox = pwidget->m_ptextboxTooltip;

      if (!ptextbox)
      {

         return;

      }

      int s = x - h - 8;

      if (s < 0)
      {

         x -= s;

         fa[0] -= (float) s;

         fa[2] -= (float) s;

      }
      else
      {

         s = 0;

      }

      pcontext->global_alpha(tooltip_opacity(t));

      pcontext->begin_path();

      pcontext->fill_color(::nano2d::argb(0xff000000));

      pcontext->rounded_rect(fa[0] - 4.f - (float) h, fa[1] - 4.f, (fa[2] - fa[0]) + 8.f, (fa[3] - fa[1]) + 8.f, 3.f);

      const int px = (int) ((fa[0] + fa[2]) / 2.f - (float) h + (float) s);

      pcontext->move_to((float) px, fa[1] - 10.f);

      pcontext->line_to((float) px + 7.f, fa[1] + 1.f);

      pcontext->line_to((float) px - 7.f, fa[1] + 1.f);

      pcontext->fill();

      pcontext->fill_color(::nano2d::argb(0xffffffff));

      pcontext->draw_text_box((float) (x - h), (float) y, ptextbox.get());

   }


} // namespace nanoui
