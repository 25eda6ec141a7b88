#include "veru/nanoui/tab_widget_base.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_function.h"
#include "veru/nano2d/context.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/code_point_text.h"
#include "veru/nanoui/group_layout.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/theme.h"
#include "veru/user/interaction/enum_element.h"
#include "veru/user/interaction/item.h"


namespace nanoui
{


   namespace
   {


      constexpr int CLOSE_GLYPH = 0xF057;
      constexpr int CROSS_GLYPH = 0xF00D;


      void insert_id(::numeric_array < long long > & ia, long long iIndex, long long iId)
      {

         ia.add(iId);

         for (auto i = ia.get_upper_bound(); i > iIndex; i--)
         {

            ia[i] = ia[i - 1];

         }

         ia[iIndex] = iId;

      }


   } // namespace


   TabWidgetBase::TabWidgetBase(::nanoui::Widget * pwidgetParent, const ::string & strFont) :
      ::nanoui::Widget(pwidgetParent),
      m_strFont(strFont)
   {

      m_iaOffset.add(0);

   }


   TabWidgetBase::~TabWidgetBase() = default;


   float TabWidgetBase::resolved_font_size()
   {

      if (m_iFontSize >= 0 || !m_ptheme)
      {

         return (float) m_iFontSize;

      }

      return (float) m_ptheme->m_iDefaultFontSize;

   }


   int TabWidgetBase::tab_height()
   {

      return (int) resolved_font_size() + 2 * m_ptheme->m_iTabVerticalPadding;

   }


   void TabWidgetBase::measure_headers(::nano2d::context * pcontext)
   {

      pcontext->font_face(m_strFont);
      pcontext->font_size(resolved_font_size());
      pcontext->text_align(9);

      m_iaOffset.clear();

      int iSum = 0;

      for (auto & strCaption : m_straCaption)
      {

         m_iaOffset.add(iSum);

         iSum += (int) pcontext->text_bounds(0.f, 0.f, strCaption, nullptr) + 2 * m_ptheme->m_iTabHorizontalPadding;

         if (m_bCanClose)
         {

            iSum += m_iCloseWidth;

         }

      }

      m_iaOffset.add(iSum);

   }


   void TabWidgetBase::perform_layout(::nano2d::context * pcontext, bool)
   {

      measure_headers(pcontext);

      pcontext->font_face("icons");

      m_iCloseWidth = (int) pcontext->text_bounds(0.f, 0.f, ::nanoui::code_point_text(CLOSE_GLYPH), nullptr);

   }


   ::size_type < int > TabWidgetBase::preferred_size(::nano2d::context * pcontext, bool)
   {

      measure_headers(pcontext);

      const float fs = resolved_font_size();

      const int iSum = m_iaOffset.last();

      return { iSum + 1, (int) (2.f * (float) m_ptheme->m_iTabVerticalPadding + fs + 2.f * (float) m_iMargin) };

   }


   ::pointer < ::item > TabWidgetBase::tab_at(const ::point_type < int > & point, bool bHeaderRowOnly)
   {

      auto pitem = ::pointer < ::item >::adopt(new ::item());

      const int th = tab_height();

      if (bHeaderRowOnly && (point.y < 1 || point.y > th))
      {

         return pitem;

      }

      const int hx = point.x;

      const auto cTabs = m_iaOffset.get_count() - 1;

      for (::collection::index i = 0; i < cTabs; i++)
      {

         if (m_iaOffset[i] > hx || hx >= m_iaOffset[i + 1])
         {

            continue;

         }

         const int d = m_iaOffset[i + 1] - hx;

         const int px = m_ptheme->m_iTabHorizontalPadding;

         const int py = m_ptheme->m_iTabVerticalPadding;

         const bool bClose = m_bCanClose && px - 4 < d && d < m_iCloseWidth + px - 4 && py < point.y && point.y <= th - py;

         pitem->m_eelement = bClose ? ::e_element_close_button : ::e_element_item;

         pitem->m_iItem = i;

         return pitem;

      }

      return pitem;

   }


   long long TabWidgetBase::index_of_child(::nanoui::Widget * pwidget)
   {

      return m_children.find_first(pwidget);

   }


   bool TabWidgetBase::is_child_selected(::nanoui::Widget * pwidget)
   {

      auto i = index_of_child(pwidget);

      return i >= 0 && i == m_iActive;

   }


   void TabWidgetBase::update_visibility()
   {

   }


   long long TabWidgetBase::tab_index(long long iId)
   {

      auto i = m_iaId.find_first(iId);

      if (i < 0)
      {

         throw ::exception(::error_failed, "TabWidgetBase::tab_index(): not found!");

      }

      return i;

   }


   long long TabWidgetBase::selected_id()
   {

      if (m_iaId.is_empty())
      {

         return -1;

      }

      return m_iaId[m_iActive];

   }


   void TabWidgetBase::install_pending_layout()
   {

      // Held by the widget itself, so it names the widget without counting it.
      auto ptabwidget = this;

      m_procedurePendingLayout = ::function_of < void(::nano2d::context *) >([ptabwidget](::nano2d::context * pcontext)
      {

         ptabwidget->perform_layout(pcontext, true);

      });

   }


   long long TabWidgetBase::insert_tab(long long iIndex, const ::string & strCaption)
   {

      // Checked as the child list checks its index.
      if (iIndex < 0 || iIndex > m_straCaption.get_count())
      {

         throw ::exception(::error_bad_argument);

      }

      const long long iId = m_iNextId++;

      m_straCaption.insert_at(iIndex, strCaption);

      insert_id(m_iaId, iIndex, iId);

      install_pending_layout();

      if (iIndex < m_iActive)
      {

         m_iActive++;

      }

      if (m_iaId.get_count() == 1 && m_callbackTabChanged.is_set())
      {

         m_iActive = 0;

         m_callbackTabChanged(iId);

         update_visibility();

      }

      set_need_redraw();

      post_redraw();

      return iId;

   }


   void TabWidgetBase::erase_tab(long long iId)
   {

      const auto i = tab_index(iId);

      const auto iPrevious = m_iActive;

      m_straCaption.erase(i);

      m_iaId.erase(i);

      if (i <= m_iActive)
      {

         m_iActive = m_iActive - 1 > 0 ? m_iActive - 1 : 0;

      }

      install_pending_layout();

      if (m_callbackClose.is_set())
      {

         m_callbackClose(iId);

      }

      // The tab that takes over shows its page whether or not anyone listens.
      if (i == iPrevious)
      {

         if (m_callbackTabChanged.is_set())
         {

            m_callbackTabChanged(selected_id());

         }

         update_visibility();

      }

      set_need_redraw();

      post_redraw();

   }


   void TabWidgetBase::refresh_hover(const ::point_type < int > & point)
   {

      mouse_motion_event(point, {}, false, 0);

   }


   void TabWidgetBase::pass_to_context_popup(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers)
   {

      ::pointer < ::nanoui::Popup > ppopup = m_ppopupContext;

      m_ppopupContext.release();

      // The pop-up is a child of the screen: the point goes over in screen coordinates.
      auto pointAbsolute = absolute_position();

      const ::point_type < int > pointPopup{ point.x + pointAbsolute.x - ppopup->m_point.x, point.y + pointAbsolute.y - ppopup->m_point.y };

      ppopup->mouse_button_event(pointPopup, iButton, bDown, bFlag, iModifiers);

      auto pscreen = screen();

      if (pscreen)
      {

         pscreen->update_focus(this);

         pscreen->remove_child(ppopup.get());

      }

   }


   bool TabWidgetBase::press_context_popup(const ::point_type < int > & point, long long iTab)
   {

      auto pscreen = screen();

      ::pointer < ::nanoui::Popup > ppopup = m_callbackPopup(m_iaId[iTab], pscreen);

      if (!ppopup)
      {

         return false;

      }

      m_ppopupContext = ppopup;

      auto pointAbsolute = absolute_position();

      ppopup->m_point = { pointAbsolute.x + point.x + 8, pointAbsolute.y + point.y - 6 };

      ppopup->m_iAnchorOffset = 8;

      ppopup->m_iAnchorSize = 8;

      if (!ppopup->m_playout)
      {

         ppopup->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::GroupLayout(5, 3));

      }

      for (auto & pchild : ppopup->m_children)
      {

         if (auto pbutton = dynamic_cast < ::nanoui::Button * >(pchild.get()))
         {

            pbutton->m_iIconPosition = e_icon_position_right;

            pbutton->m_iFlags = e_button_right;

         }

      }

      ::nanoui::Popup * ppopupRaw = ppopup.get();

      ppopup->m_procedurePendingLayout = ::function_of < void(::nano2d::context *) >([ppopupRaw](::nano2d::context * pcontext)
      {

         auto size = ppopupRaw->preferred_size(pcontext, true);

         ppopupRaw->set_size({ size.cx + 40, size.cy });

         ppopupRaw->perform_layout(pcontext, true);

      });

      set_need_layout();

      set_need_redraw();

      post_redraw();

      return true;

   }


   bool TabWidgetBase::mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers)
   {

      auto pitem = tab_at(point, true);

      const bool bHit = pitem->m_iItem >= 0;

      const long long iTab = pitem->m_iItem;

      bool bHandled = false;

      const bool bDragMoved = m_iDraggedTab >= 0 && m_iDragX != m_iDragStartX;

      if (m_ppopupContext)
      {

         pass_to_context_popup(point, iButton, bDown, bFlag, iModifiers);

         bHandled = true;

      }
      else if (iButton == e_mouse_button_right && bDown && m_callbackPopup.is_set() && bHit && !bDragMoved)
      {

         bHandled = press_context_popup(point, iTab);

      }
      else if (iButton == e_mouse_button_left)
      {

         if (bHit && pitem->m_eelement == ::e_element_close_button && m_iDraggedTab < 0)
         {

            if (bDown)
            {

               m_iPressedClose = iTab;

            }
            else
            {

               if (m_iHoveredClose == m_iPressedClose && m_iPressedClose >= 0)
               {

                  erase_tab(m_iaId[iTab]);

                  refresh_hover(point);

               }

               m_iPressedClose = -1;

               m_iDraggedTab = -1;

            }

         }
         else if (bHit && bDown)
         {

            const auto iPrevious = m_iActive;

            m_iActive = iTab;

            m_iDraggedTab = m_bCanDrag ? iTab : -1;

            m_iDragStartX = m_iDragX = point.x;

            m_iDragLeft = m_iaOffset[iTab];

            m_iDragRight = m_iaOffset[iTab + 1];

            m_iPressedClose = -1;

            if (iTab != iPrevious)
            {

               if (m_callbackTabChanged.is_set())
               {

                  m_callbackTabChanged(selected_id());

               }

               update_visibility();

            }

         }
         else
         {

            if (bHit && m_iDraggedTab >= 0)
            {

               m_iDraggedTab = -1;

               refresh_hover(point);

            }

            if (!bDown)
            {

               m_iPressedClose = -1;

               m_iDraggedTab = -1;

            }

         }

         bHandled = true;

      }

      return ::nanoui::Widget::mouse_button_event(point, iButton, bDown, bFlag, iModifiers) || bHandled;

   }


   bool TabWidgetBase::mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & sizeRelative, bool bButton, long long iModifiers)
   {

      auto pitem = tab_at(point, false);

      const long long j = pitem->m_iItem;

      if (m_iDraggedTab >= 0)
      {

         const long long i = m_iDraggedTab;

         m_iDragX = point.x;

         if (j >= 0 && j != i)
         {

            const long long iLow = i < j ? i : j;

            const long long iHigh = i < j ? j : i;

            const int iMiddle = (m_iaOffset[iLow] + m_iaOffset[iHigh + 1]) / 2;

            if ((i < j && point.x > iMiddle) || (i > j && point.x < iMiddle))
            {

               ::string strCaption = m_straCaption[i];

               m_straCaption[i] = m_straCaption[j];

               m_straCaption[j] = strCaption;

               const long long iId = m_iaId[i];

               m_iaId[i] = m_iaId[j];

               m_iaId[j] = iId;

               auto ptabwidget = this;

               // The base's own measuring, not an override's.
               m_procedurePendingLayout = ::function_of < void(::nano2d::context *) >([ptabwidget](::nano2d::context * pcontext)
               {

                  ptabwidget->::nanoui::TabWidgetBase::perform_layout(pcontext, true);

               });

               m_iDraggedTab = j;

               m_iActive = j;

               set_need_layout();

               set_need_redraw();

               post_redraw();

            }

         }

         return true;

      }

      if (pitem->m_eelement == ::e_element_close_button && j != m_iHoveredClose)
      {

         m_iHoveredClose = j;

         m_iPressedClose = -1;

         return true;

      }

      return ::nanoui::Widget::mouse_motion_event(point, sizeRelative, bButton, iModifiers);

   }


   bool TabWidgetBase::mouse_enter_event(const ::point_type < int > &, bool, long long)
   {

      if (m_bCanClose && m_iHoveredClose >= 0)
      {

         m_iHoveredClose = -1;

         m_iPressedClose = -1;

         return true;

      }

      return false;

   }


   void TabWidgetBase::draw(::nano2d::context * pcontext)
   {

      defer_layout(pcontext);

      if (m_iaOffset.get_count() != m_straCaption.get_count() + 1)
      {

         throw ::exception(::error_failed, "Must run TabWidget::perform_layout() after adding/removing tabs!");

      }

      const float x = (float) m_point.x;
      const float y = (float) m_point.y;
      const float w = (float) m_size.cx;
      const float h = (float) m_size.cy;
      const float th = (float) tab_height();
      const float r = (float) m_ptheme->m_iButtonCornerRadius;

      if (m_colorBackground.m_uchAlpha != 0)
      {

         pcontext->fill_color(m_colorBackground);
         pcontext->begin_path();
         pcontext->rounded_rect(x + 0.5f, y + 0.5f + th, w, h - th - 2.f, r);
         pcontext->fill();

      }

      ::nanoui::Widget::draw(pcontext);

      draw_headers(pcontext);

      draw_frame(pcontext);

   }


   void TabWidgetBase::draw_headers(::nano2d::context * pcontext)
   {

      const float x = (float) m_point.x;
      const float y = (float) m_point.y;
      const float w = (float) m_size.cx;
      const float fs = resolved_font_size();
      const float px = (float) m_ptheme->m_iTabHorizontalPadding;
      const float py = (float) m_ptheme->m_iTabVerticalPadding;
      const float th = 2.f * py + (float) (int) fs;
      const float r = (float) m_ptheme->m_iButtonCornerRadius;

      auto paint = pcontext->linear_gradient(x, y + 1.f, x, y + th, m_ptheme->m_colorButtonTopPushed, m_ptheme->m_colorButtonBottomPushed);

      pcontext->save();
      pcontext->intersect_scissor(x, y, w, th);
      pcontext->font_size(fs);
      pcontext->text_align(9);

      for (::collection::index i = 0; i < m_straCaption.get_count(); i++)
      {

         const float hx0 = x + (float) m_iaOffset[i];
         const float tw = (float) (m_iaOffset[i + 1] - m_iaOffset[i]);

         if (i == m_iActive)
         {

            pcontext->begin_path();
            pcontext->rounded_rect(hx0 + 0.5f, y + 1.5f, tw, th + 4.f, r);
            pcontext->stroke_color(m_ptheme->m_colorBorderLight);
            pcontext->stroke();
            pcontext->begin_path();
            pcontext->rounded_rect(hx0 + 0.5f, y + 0.5f, tw, th + 4.f, r);
            pcontext->stroke_color(m_ptheme->m_colorBorderDark);
            pcontext->stroke();

         }
         else
         {

            pcontext->begin_path();
            pcontext->rounded_rect(hx0 + 0.5f, y + 1.5f, tw, th + 4.f, r);
            pcontext->fill_paint(paint);
            pcontext->fill();
            pcontext->stroke_color(m_ptheme->m_colorBorderDark);
            pcontext->stroke();

         }

         pcontext->fill_color(m_ptheme->m_colorText);
         pcontext->font_face(m_strFont);
         pcontext->text(hx0 + px, y + py + 1.f, m_straCaption[i]);

         if (!m_bCanClose)
         {

            continue;

         }

         const float cx = x + (float) m_iaOffset[i + 1] - px - (float) m_iCloseWidth + 5.f;

         pcontext->font_face("icons");
         pcontext->fill_color(i == m_iPressedClose ? m_ptheme->m_colorTextShadow : m_ptheme->m_colorText);

         const bool bHovered = i == m_iHoveredClose;
         const float fSize = bHovered ? fs : 0.7f * fs;
         const float dx = bHovered ? 0.f : 0.4f * fSize;
         const float dy = bHovered ? 0.f : 0.21f * fSize;

         pcontext->font_size(fSize);
         pcontext->text(cx + dx, y + py + 1.f + dy + 0.5f, ::nanoui::code_point_text(bHovered ? CLOSE_GLYPH : CROSS_GLYPH));
         pcontext->font_size(fs);

      }

      if (m_iDraggedTab >= 0 && m_iDragX != m_iDragStartX)
      {

         pcontext->begin_path();
         pcontext->rounded_rect(x + (float) m_iDragLeft + (float) (m_iDragX - m_iDragStartX) + 0.5f, y + 1.5f, (float) (m_iDragRight - m_iDragLeft), th + 4.f, r);
         pcontext->fill_color(::color::color(255, 255, 255, 30));
         pcontext->fill();

      }

      pcontext->restore();

   }


   void TabWidgetBase::draw_frame(::nano2d::context * pcontext)
   {

      const float x = (float) m_point.x;
      const float y = (float) m_point.y;
      const float w = (float) m_size.cx;
      const float h = (float) m_size.cy;
      const float th = 2.f * (float) m_ptheme->m_iTabVerticalPadding + (float) (int) resolved_font_size();
      const float r = (float) m_ptheme->m_iButtonCornerRadius;

      const bool bSingle = m_iaOffset.get_count() == 1;
      const float a = (float) (bSingle ? m_iaOffset[0] : m_iaOffset[m_iActive]);
      const float b = (float) (bSingle ? m_iaOffset[0] : m_iaOffset[m_iActive + 1]);

      for (int k = 1; k >= 0; k--)
      {

         const float ly = y + (float) k + th + 0.5f;

         pcontext->begin_path();
         pcontext->move_to(x + 0.5f, ly);
         pcontext->line_to(x + a + 1.f, ly);
         pcontext->move_to(x + b, ly);
         pcontext->line_to(x + w + 0.5f, ly);
         pcontext->stroke_width(1.f);
         pcontext->stroke_color(k == 1 ? m_ptheme->m_colorBorderLight : m_ptheme->m_colorBorderDark);
         pcontext->stroke();

         pcontext->save();
         pcontext->intersect_scissor(x, y + th, w, h);
         pcontext->begin_path();
         pcontext->rounded_rect(x + 0.5f, y + (float) k + 0.5f, w - 1.f, h - 2.f, r);
         pcontext->stroke();
         pcontext->restore();

      }

   }


} // namespace nanoui
