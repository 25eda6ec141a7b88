#include "veru/nanoui/widget.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/text_box.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/in_place_edit.h"
#include "veru/nanoui/layout.h"
#include "veru/nanoui/one_rectangle_clip.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/tab_widget_base.h"
#include "veru/nanoui/text_box.h"
#include "veru/nanoui/theme.h"
#include "veru/payload/payload.h"
#include "veru/trace/trace_statement.h"
#include "veru/user/interaction/interaction.h"


namespace nanoui
{


   namespace
   {


      // The host window's lock of the nearest screen, which its drawing takes too.
      ::user::interaction * host_of(::nanoui::Widget * pwidget)
      {

         auto pscreen = pwidget->screen();

         return pscreen ? pscreen->m_phost.get() : nullptr;

      }


      // The nearest screen's last frame no longer shows the widget as it is.
      void mark_changed(::nanoui::Widget * pwidget)
      {

         if (auto pscreen = pwidget->screen())
         {

            pscreen->m_bChangedSinceFrame = true;

         }

      }


      // The host's lock for a change of the tree, which the next frame draws: the screen is
      // marked under it, as drawing and redraw requests on other threads mark it.
      class tree_change_lock
      {
      public:


         ::user::interaction_lock m_lock;


         explicit tree_change_lock(::nanoui::Widget * pwidget) :
            m_lock(host_of(pwidget))
         {

            mark_changed(pwidget);

         }


      };


      bool is_set_rectangle(const ::rectangle_type < int > & rectangle)
      {

         if (rectangle.left == 0 && rectangle.top == 0 && rectangle.right == 0 && rectangle.bottom == 0)
         {

            return false;

         }

         return rectangle.left < rectangle.right && rectangle.top < rectangle.bottom;

      }


      // An item names only the widget whose current item it is, so that no item names a
      // widget that has moved on to another item, or is gone.
      void make_in_place_edit_current(::nanoui::Widget * pwidget, ::nanoui::in_place_edit * pedit)
      {

         auto & peditCurrent = pwidget->m_pinplaceeditCurrent;

         if (peditCurrent && peditCurrent.get() != pedit && peditCurrent->m_pwidget == pwidget)
         {

            peditCurrent->m_pwidget = nullptr;

         }

         peditCurrent = pedit;

         pedit->m_pwidget = pwidget;

      }


   } // namespace


   Widget::Widget(::nanoui::Widget * pwidgetParent)
   {

      if (pwidgetParent)
      {

         pwidgetParent->add_child(pwidgetParent->m_children.get_count(), this);

      }

   }


   Widget::~Widget()
   {

      if (m_pinplaceeditCurrent && m_pinplaceeditCurrent->m_pwidget == this)
      {

         m_pinplaceeditCurrent->m_pwidget = nullptr;

      }

   }


   void Widget::set_theme(::nanoui::Theme * ptheme)
   {

      if (m_ptheme.get() == ptheme)
      {

         return;

      }

      m_ptheme = ptheme;

      mark_changed(this);

      for (auto & pchild : m_children)
      {

         pchild->set_theme(ptheme);

      }

   }


   ::point_type < int > Widget::absolute_position()
   {

      if (!m_pwidgetParent)
      {

         return m_point;

      }

      auto point = m_pwidgetParent->absolute_position();

      return { point.x + m_point.x, point.y + m_point.y };

   }


   ::point_type < int > Widget::screen_position()
   {

      auto point = absolute_position();

      auto pscreen = screen();

      if (pscreen && pscreen->m_phost)
      {

         auto pointHost = pscreen->m_phost->screen_top_left(3);

         point.x += pointHost.x;

         point.y += pointHost.y;

      }

      return point;

   }


   ::point_type < int > Widget::child_offset()
   {

      return {};

   }


   ::point_type < int > Widget::total_child_offset()
   {

      auto point = child_offset();

      if (m_pwidgetParent)
      {

         auto pointParent = m_pwidgetParent->total_child_offset();

         point.x += pointParent.x;

         point.y += pointParent.y;

      }

      return point;

   }


   void Widget::set_size(const ::size_type < int > & size)
   {

      m_size = size;

   }


   bool Widget::remove_from_parent()
   {

      if (!m_pwidgetParent)
      {

         return false;

      }

      ::pointer < ::nanoui::Widget > pwidgetParent = m_pwidgetParent;

      auto & pedit = pwidgetParent->m_pinplaceeditCurrent;

      if (pedit && pedit->m_ptextboxEditor.get() == this)
      {

         pedit->m_ptextboxEditor.release();

      }

      pwidgetParent->remove_child(this);

      return true;

   }


   void Widget::on_in_place_edit_select(::nanoui::in_place_edit *, bool, bool)
   {

   }


   bool Widget::on_mouse_button_in_place_edit(::nanoui::in_place_edit * pedit, bool bDown, bool bFlag)
   {

      if (!pedit)
      {

         on_in_place_edit_select(nullptr, bDown, bFlag);

         return false;

      }

      if (!bDown)
      {

         return false;

      }

      ::pointer < ::nanoui::in_place_edit > peditHold(pedit);

      const int c = pedit->m_iClickCount;

      pedit->m_iClickCount = c + 1;

      const bool bCurrent = m_pinplaceeditCurrent.get() == pedit;

      if (bCurrent && pedit->m_ptextboxEditor)
      {

         return false;

      }

      if (bFlag || c == 1)
      {

         pedit->m_iClickCount = 0;

         ::rectangle_type < float > rectangle;

         pedit->edit_rectangle(rectangle, this);

         const bool bEmpty = rectangle.left == 0.f && rectangle.top == 0.f && rectangle.right == 0.f && rectangle.bottom == 0.f;

         if (bEmpty || rectangle.left >= rectangle.right || rectangle.top >= rectangle.bottom)
         {

            return true;

         }

         if (!bCurrent)
         {

            make_in_place_edit_current(this, pedit);

         }

         auto ptextbox = create_in_place_editor(rectangle, pedit->edit_text());

         on_in_place_editor_created(pedit);

         ::pointer < ::user::interaction > phost = screen() ? screen()->m_phost : nullptr;

         ptextbox->m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([peditHold, ptextbox](const ::scoped_string & scopedstr)
         {

            peditHold->set_value(::payload(::string(scopedstr)));

            peditHold->on_edit_notify();

            ptextbox->remove_from_parent();

            return true;

         });

         ptextbox->m_callbackChange = ::procedure_of([phost]()
         {

            if (phost)
            {

               phost->set_need_redraw({}, {});

               phost->post_redraw();

            }

         });

         ptextbox->start_editing();

         return true;

      }

      if (c != 0 && bCurrent)
      {

         return true;

      }

      on_in_place_edit_select(pedit, bDown, bFlag);

      make_in_place_edit_current(this, pedit);

      pedit->m_iClickCount = 1;

      pedit->on_edit_notify();

      return true;

   }


   void Widget::on_in_place_editor_created(::nanoui::in_place_edit *)
   {

   }


   ::nanoui::TextBox * Widget::create_in_place_editor(const ::rectangle_type < float > & rectangle, const ::string & strText)
   {

      if (!m_pinplaceeditCurrent)
      {

         throw ::exception(::error_wrong_state);

      }

      ::pointer < ::nanoui::in_place_edit > pedit = m_pinplaceeditCurrent;

      if (pedit->m_ptextboxEditor)
      {

         ::pointer < ::nanoui::TextBox > ptextboxOld = pedit->m_ptextboxEditor;

         ptextboxOld->remove_from_parent();

         pedit->m_ptextboxEditor.release();

      }

      auto ptextbox = ::pointer < ::nanoui::TextBox >::adopt(new ::nanoui::TextBox(this, strText));

      ptextbox->m_bInPlaceEditor = true;

      ptextbox->place({ (int) rectangle.left, (int) rectangle.top, (int) rectangle.right, (int) rectangle.bottom });

      ptextbox->m_size = ptextbox->m_sizeFixed;

      ptextbox->set_visible(true);

      ptextbox->m_bEditable = true;

      ptextbox->m_iCursor = e_cursor_text;

      pedit->m_ptextboxEditor = ptextbox;

      return ptextbox.get();

   }


   bool Widget::is_pressed()
   {

      auto pscreen = screen();

      return pscreen && pscreen->is_pressed_widget(this);

   }


   void Widget::set_pressed(bool bPressed)
   {

      auto pscreen = screen();

      if (!pscreen)
      {

         return;

      }

      if (bPressed)
      {

         pscreen->m_pwidgetPressed = this;

      }
      else if (pscreen->m_pwidgetPressed.get() == this)
      {

         pscreen->m_pwidgetPressed.release();

      }

   }


   void Widget::set_need_redraw(const ::rectangle_type < int > & rectangle, const ::function < void() > & callback)
   {

      auto pscreen = screen();

      if (!pscreen)
      {

         return;

      }

      auto point = absolute_position();

      ::rectangle_type < int > rectangleRedraw;

      if (is_set_rectangle(rectangle))
      {

         rectangleRedraw = { rectangle.left + point.x, rectangle.top + point.y, rectangle.right + point.x, rectangle.bottom + point.y };

      }
      else
      {

         rectangleRedraw = { point.x, point.y, point.x + m_size.cx, point.y + m_size.cy };

      }

      if (m_pwidgetParent)
      {

         auto pointOffset = m_pwidgetParent->total_child_offset();

         rectangleRedraw.left += pointOffset.x;
         rectangleRedraw.right += pointOffset.x;
         rectangleRedraw.top += pointOffset.y;
         rectangleRedraw.bottom += pointOffset.y;

      }

      pscreen->m_bRedrawRequested = true;

      pscreen->m_bChangedSinceFrame = true;

      for (auto pwidget = this; pwidget; pwidget = pwidget->m_pwidgetParent.get())
      {

         pwidget->on_redraw_asked();

      }

      if (pscreen->m_phost)
      {

         pscreen->m_phost->set_need_redraw({ rectangleRedraw }, callback);

      }

   }


   void Widget::on_redraw_asked()
   {

   }


   void Widget::post_redraw()
   {

      auto pscreen = screen();

      if (!pscreen || pscreen->m_bRedrawSuspended)
      {

         return;

      }

      pscreen->m_bRedrawRequested = false;

      pscreen->m_bChangedSinceFrame = true;

      if (pscreen->m_phost)
      {

         pscreen->m_phost->post_redraw();

      }

   }


   void Widget::place(const ::rectangle_type < int > & rectangle)
   {

      m_point = { rectangle.left, rectangle.top };

      set_fixed_size({ rectangle.right - rectangle.left, rectangle.bottom - rectangle.top });

   }


   void Widget::reposition(const ::rectangle_type < int > & rectangle, bool bRedraw)
   {

      const ::rectangle_type < int > rectangleOld{ m_point.x, m_point.y, m_point.x + m_size.cx, m_point.y + m_size.cy };

      place(rectangle);

      set_need_layout();

      if (!bRedraw || !m_pwidgetParent)
      {

         return;

      }

      // The union of the old and the new place, in the parent's coordinates.
      const ::rectangle_type < int > rectangleUnion
      {
         rectangleOld.left < rectangle.left ? rectangleOld.left : rectangle.left,
         rectangleOld.top < rectangle.top ? rectangleOld.top : rectangle.top,
         rectangleOld.right > rectangle.right ? rectangleOld.right : rectangle.right,
         rectangleOld.bottom > rectangle.bottom ? rectangleOld.bottom : rectangle.bottom,
      };

      m_pwidgetParent->set_need_redraw(rectangleUnion);

      m_pwidgetParent->post_redraw();

   }


   void Widget::set_fixed_size(const ::size_type < int > & size)
   {

      m_sizeFixed = size;

   }


   bool Widget::visible()
   {

      return m_bVisible;

   }


   bool Widget::visible_recursive()
   {

      if (m_pwidgetParent && !m_pwidgetParent->visible_recursive())
      {

         return false;

      }

      auto ptabwidgetbase = dynamic_cast < ::nanoui::TabWidgetBase * >(m_pwidgetParent.get());

      if (ptabwidgetbase && !ptabwidgetbase->is_child_selected(this))
      {

         return false;

      }

      return visible();

   }


   void Widget::set_visible(bool bVisible)
   {

      m_bVisible = bVisible;

      mark_changed(this);

   }


   void Widget::toggle_visible()
   {

      set_visible(!visible());

   }


   void Widget::add_child(::collection::index iIndex, ::nanoui::Widget * pwidget)
   {

      if (!pwidget || iIndex < 0)
      {

         throw ::exception(::error_bad_argument);

      }

      tree_change_lock lock(this);

      if (iIndex > m_children.get_count())
      {

         throw ::exception(::error_bad_argument);

      }

      m_children.insert_at(iIndex, pwidget);

      pwidget->m_pwidgetParent = this;

      pwidget->set_theme(m_ptheme.get());

   }


   void Widget::dispose()
   {

      // A child's disposal may take a sibling out of the list (a pop-up leaves with its button).
      auto children = m_children;

      for (auto & pchild : children)
      {

         if (!pchild)
         {

            continue;

         }

         try
         {

            pchild->dispose();

         }
         catch (...)
         {

            m_children.erase(pchild.get());

            pchild.release();

         }

      }

      detach();

      m_children.clear();

   }


   void Widget::detach()
   {

      auto pscreen = screen();

      if (pscreen)
      {

         if (pscreen->m_pwidgetDrag.get() == this)
         {

            pscreen->m_pwidgetDrag.release();

         }

         if (pscreen->m_focuspath.find_first(this) >= 0)
         {

            pscreen->m_focuspath.clear();

         }

      }

      m_pwidgetParent.release();

      m_ptheme.release();

      m_playout.release();

      // A pending layout holds the widget; a detached widget is never laid out.
      m_procedurePendingLayout = {};

   }


   void Widget::request_focus()
   {

      auto pscreen = screen();

      if (pscreen)
      {

         pscreen->update_focus(this);

      }

   }


   void Widget::release_focus()
   {

      auto pscreen = screen();

      if (pscreen)
      {

         pscreen->release_focus_path(this);

      }

   }


   ::point_type < int > Widget::to_child(const ::nanoui::Widget * pwidgetChild, const ::point_type < int > & point)
   {

      auto pointOffset = child_offset();

      return { point.x - pwidgetChild->m_point.x - pointOffset.x, point.y - pwidgetChild->m_point.y - pointOffset.y };

   }


   bool Widget::mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers)
   {

      for (auto i = m_children.get_upper_bound(); i >= 0; i--)
      {

         ::pointer < ::nanoui::Widget > pchild = m_children[i];

         auto pointChild = to_child(pchild.get(), point);

         if (!pchild->visible() || !pchild->contains(pointChild))
         {

            continue;

         }

         if (!pchild->mouse_button_event(pointChild, iButton, bDown, bFlag, iModifiers))
         {

            continue;

         }

         if (iButton == e_mouse_button_left && bDown && !pchild->focused())
         {

            pchild->request_focus();

         }

         return true;

      }

      return false;

   }


   ::nanoui::Widget * Widget::current_item()
   {

      return nullptr;

   }


   ::nanoui::Widget * Widget::hover_item()
   {

      for (auto & pchild : m_children)
      {

         if (pchild->m_bHover)
         {

            return pchild.get();

         }

      }

      return nullptr;

   }


   void Widget::set_hover_item(::nanoui::Widget * pwidget)
   {

   }


   bool Widget::is_current_item(::nanoui::Widget * pwidget)
   {

      return pwidget && current_item() == pwidget;

   }


   bool Widget::is_hover_item(::nanoui::Widget * pwidget)
   {

      return pwidget && hover_item() == pwidget;

   }


   bool Widget::mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & sizeRelative, bool bButton, long long iModifiers)
   {

      bool bHandled = false;

      for (auto i = 0; i < m_children.get_count(); i++)
      {

         ::pointer < ::nanoui::Widget > pchild = m_children[i];

         if (!pchild->visible())
         {

            continue;

         }

         auto pointChild = to_child(pchild.get(), point);

         const bool bInside = pchild->contains(pointChild) && m_bMouseFocus;

         if (bInside && pchild->m_bMouseFocus)
         {

            bHandled |= pchild->mouse_motion_event(pointChild, sizeRelative, bButton, iModifiers);

            continue;

         }

         if (bInside == pchild->m_bMouseFocus)
         {

            continue;

         }

         pchild->m_bMouseFocus = bInside;

         bHandled |= pchild->mouse_enter_event(pointChild, bInside, iModifiers);

         bHandled |= pchild->mouse_motion_event(pointChild, sizeRelative, bButton, iModifiers);

      }

      return bHandled;

   }


   bool Widget::mouse_enter_event(const ::point_type < int > & point, bool bEnter, long long iModifiers)
   {

      m_bMouseFocus = bEnter;

      m_bHover = bEnter;

      if (bEnter)
      {

         return false;

      }

      // The pointer left this widget, so it left the children it was over too: each is told,
      // as a move out of it would have told it.
      bool bHandled = false;

      for (::collection::index i = 0; i < m_children.get_count(); i++)
      {

         ::pointer < ::nanoui::Widget > pchild = m_children[i];

         if (!pchild->m_bMouseFocus)
         {

            continue;

         }

         pchild->m_bMouseFocus = false;

         bHandled |= pchild->mouse_enter_event(to_child(pchild.get(), point), false, iModifiers);

      }

      return bHandled;

   }


   void Widget::set_mouse_capture()
   {

      auto pscreen = screen();

      if (pscreen)
      {

         pscreen->set_mouse_capture(this);

      }

   }


   void Widget::release_mouse_capture()
   {

      auto pscreen = screen();

      if (pscreen)
      {

         pscreen->release_mouse_capture();

      }

   }


   bool Widget::scroll_event(const ::point_type < int > & point, const ::size_type < float > & sizeDelta)
   {

      for (auto i = m_children.get_upper_bound(); i >= 0; i--)
      {

         ::pointer < ::nanoui::Widget > pchild = m_children[i];

         const ::point_type < int > pointChild{ point.x - pchild->m_point.x, point.y - pchild->m_point.y };

         if (pchild->visible() && pchild->contains(pointChild) && pchild->scroll_event(pointChild, sizeDelta))
         {

            return true;

         }

      }

      return false;

   }


   bool Widget::focus_event(bool)
   {

      return false;

   }


   bool Widget::keyboard_event(long long, long long, int, long long, const ::string &)
   {

      return false;

   }


   bool Widget::keyboard_character_event(unsigned int)
   {

      return false;

   }


   bool Widget::should_draw(::nano2d::context * pcontext)
   {

      auto pdraw2dcontext = dynamic_cast < ::nano2d::draw2d_context * >(pcontext);

      if (!pdraw2dcontext)
      {

         return true;

      }

      auto pscreen = screen();

      if (!pscreen || !pscreen->m_phost)
      {

         return true;

      }

      return pscreen->m_phost->rectangle_needs_redraw(pdraw2dcontext->m_pgraphics.get(), host_rectangle());

   }


   ::rectangle_type < int > Widget::host_rectangle()
   {

      auto point = absolute_position();

      if (m_pwidgetParent)
      {

         auto pointOffset = m_pwidgetParent->total_child_offset();

         point.x += pointOffset.x;

         point.y += pointOffset.y;

      }

      return { point.x, point.y, point.x + m_size.cx, point.y + m_size.cy };

   }


   int Widget::drawing_margin()
   {

      return 0;

   }


   void Widget::defer_layout(::nano2d::context * pcontext)
   {

      if (!m_procedurePendingLayout.is_set())
      {

         return;

      }

      auto procedure = m_procedurePendingLayout;

      m_procedurePendingLayout = {};

      procedure(pcontext);

   }


   ::size_type < int > Widget::preferred_size(::nano2d::context * pcontext, bool bRecalculate)
   {

      if (m_playout)
      {

         return m_playout->preferred_size(pcontext, this, bRecalculate);

      }

      return m_size;

   }


   void Widget::set_need_layout()
   {

      m_bNeedLayout = true;

      mark_changed(this);

      ::pointer < ::nanoui::Widget > pwidget(this);

      m_procedurePendingLayout = ::function_of < void(::nano2d::context *) >([pwidget](::nano2d::context * pcontext)
      {

         if (pwidget->m_pwidgetParent)
         {

            pwidget->m_pwidgetParent->perform_layout(pcontext, true);

         }

         pwidget->perform_layout(pcontext, true);

      });

   }


   void Widget::perform_layout(::nano2d::context * pcontext, bool bRecalculate)
   {

      defer_layout(pcontext);

      if (m_playout)
      {

         m_playout->perform_layout(pcontext, this, bRecalculate);

         return;

      }

      for (auto i = 0; i < m_children.get_count(); i++)
      {

         ::pointer < ::nanoui::Widget > pchild = m_children[i];

         auto sizePreferred = pchild->preferred_size(pcontext, bRecalculate);

         const ::size_type < int > size
         {
            pchild->m_sizeFixed.cx != 0 ? pchild->m_sizeFixed.cx : sizePreferred.cx,
            pchild->m_sizeFixed.cy != 0 ? pchild->m_sizeFixed.cy : sizePreferred.cy,
         };

         pchild->set_size(size);

         pchild->perform_layout(pcontext, true);

      }

   }


   void Widget::defer_draw(::nano2d::context * pcontext)
   {

      if (m_bNeedLayout)
      {

         m_bNeedLayout = false;

         perform_layout(pcontext, true);

      }

      if (!should_draw(pcontext))
      {

         return;

      }

      ::nanoui::one_rectangle_clip clip(this, pcontext);

      draw(pcontext);

   }


   void Widget::draw(::nano2d::context * pcontext)
   {

      if (m_children.is_empty())
      {

         return;

      }

      const auto pointOffset = m_pwidgetParent ? m_pwidgetParent->child_offset() : ::point_type < int >{};

      pcontext->translate((float) m_point.x, (float) m_point.y);

      for (auto i = 0; i < m_children.get_count(); i++)
      {

         ::pointer < ::nanoui::Widget > pchild = m_children[i];

         if (!pchild->visible())
         {

            continue;

         }

         pchild->defer_layout(pcontext);

         if (pchild->m_point.x < m_size.cx - pointOffset.x && pchild->m_point.x + pchild->m_size.cx > -pointOffset.x
            && pchild->m_point.y < m_size.cy - pointOffset.y && pchild->m_point.y + pchild->m_size.cy > -pointOffset.y)
         {

            pchild->defer_draw(pcontext);

         }

      }

      pcontext->translate((float) -m_point.x, (float) -m_point.y);

   }


   ::nanoui::Widget * Widget::find_widget(const ::point_type < int > & point)
   {

      for (auto i = m_children.get_upper_bound(); i >= 0; i--)
      {

         auto pchild = m_children[i].get();

         auto pointChild = to_child(pchild, point);

         if (pchild->visible() && pchild->contains(pointChild))
         {

            return pchild->find_widget(pointChild);

         }

      }

      return contains(point) ? this : nullptr;

   }


   bool Widget::contains(const ::point_type < int > & point)
   {

      if (dynamic_cast < ::nanoui::Button * >(this))
      {

         trace_information() << "Button contains";

      }

      return point.x >= 0 && point.x < m_size.cx && point.y >= 0 && point.y < m_size.cy;

   }


   void Widget::remove_child(::nanoui::Widget * pwidget)
   {

      ::pointer < ::nanoui::Widget > pwidgetHold(pwidget);

      tree_change_lock lock(this);

      pwidget->dispose();

      m_children.erase(pwidget);

   }


   ::user::interaction * Widget::host()
   {

      return host_of(this);

   }


   void Widget::erase_child_at(::collection::index iIndex)
   {

      tree_change_lock lock(this);

      if (iIndex < 0 || iIndex >= m_children.get_count())
      {

         throw ::exception(::error_bad_argument, "Widget::erase_child_at(): out of bounds!");

      }

      m_children.erase_at(iIndex);

   }


   void Widget::bring_to_front()
   {

      if (!m_pwidgetParent)
      {

         return;

      }

      ::pointer < ::nanoui::Widget > pwidgetHold(this);

      ::pointer < ::nanoui::Widget > pwidgetParent = m_pwidgetParent;

      tree_change_lock lock(this);

      if (pwidgetParent->m_children.erase(this) > 0)
      {

         pwidgetParent->m_children.add(this);

      }

   }


   ::nanoui::Screen * Widget::screen()
   {

      for (auto pwidget = this; pwidget; pwidget = pwidget->m_pwidgetParent.get())
      {

         if (auto pscreen = dynamic_cast < ::nanoui::Screen * >(pwidget))
         {

            return pscreen;

         }

      }

      return nullptr;

   }


   bool Widget::focused()
   {

      auto pscreen = screen();

      return pscreen && pscreen->m_focuspath.find_first(this) >= 0;

   }


   ::pointer < ::item > Widget::first_current_item()
   {

      for (auto & pchild : m_children)
      {

         if (pchild->m_bHover)
         {

            return pchild.get();

         }

      }

      return {};

   }


} // namespace nanoui
