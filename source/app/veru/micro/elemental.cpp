#include "veru/micro/elemental.h"

#include "veru/exception/throw_exception.h"
#include "veru/factory/construct.h"
#include "veru/user/input/mouse.h"
#include "veru/micro/button.h"
#include "veru/micro/main_window.h"
#include "veru/micro/theme.h"
#include "veru/micro/user.h"
#include "veru/nano/graphics/device.h"
#include "veru/payload/payload.h"
#include "veru/windowing/veru_window.h"


namespace
{


   // A child that no button press hit.
   const ::atom elemental_empty_item(10, 0);


   ::atom elemental_item_of(::micro::elemental * pelemental)
   {

      return ::is_set(pelemental) ? pelemental->m_id : elemental_empty_item;

   }


} // namespace


namespace micro
{


   elemental::elemental() = default;


   elemental::~elemental() = default;


   ::micro::theme * elemental::get_theme()
   {

      auto ptheme = ::micro::system_user()->theme();

      if (::is_set(ptheme))
      {

         ptheme->follow_dark_mode();

      }

      return ptheme;

   }


   int elemental::get_font_kind()
   {

      if (m_iFontKind != 0)
      {

         return m_iFontKind;

      }

      return get_theme()->m_iFontKind;

   }


   ::micro::main_window * elemental::get_main_window()
   {

      auto pelementalParent = dynamic_cast < ::micro::elemental * >(m_pinteractionParent.m_p);

      return ::is_set(pelementalParent) ? pelementalParent->get_main_window() : nullptr;

   }


   void elemental::on_draw(::nano::graphics::device * pdevice)
   {

   }


   void elemental::draw_background(::nano::graphics::device * pdevice)
   {

      auto ptheme = get_theme();

      // The veru windows cannot tell whether they are the active window: never the focus pen.
      pdevice->rectangle(get_client_rectangle(), ptheme->m_pbrushBackground, ptheme->m_ppenFrame);

   }


   void elemental::draw_foreground(::nano::graphics::device * pdevice)
   {

      on_draw(pdevice);

      draw_children(pdevice);

   }


   void elemental::draw_children(::nano::graphics::device * pdevice)
   {

      if (!m_pinteractionaChild)
      {

         return;

      }

      auto pwindow = veru_windowing_window();

      auto pelementalHover = ::is_set(pwindow) ? dynamic_cast < ::micro::elemental * >(pwindow->m_puserinteractionHover.m_p) : nullptr;

      bool bHoverIsChild = false;

      for (auto & pinteractionChild : *m_pinteractionaChild)
      {

         auto pelementalChild = dynamic_cast < ::micro::elemental * >(pinteractionChild.m_p);

         if (::is_null(pelementalChild))
         {

            continue;

         }

         if (pelementalChild == pelementalHover)
         {

            bHoverIsChild = true;

            continue;

         }

         draw_child(pdevice, pelementalChild);

      }

      if (bHoverIsChild)
      {

         draw_child(pdevice, pelementalHover);

      }

   }


   void elemental::draw_child(::nano::graphics::device * pdevice, ::micro::elemental * pelementalChild)
   {

      ::rectangle_i32 rectangle;

      pelementalChild->get_rectangle(rectangle);

      pdevice->offset_origin(rectangle.left, rectangle.top);

      pelementalChild->draw_background(pdevice);

      pelementalChild->draw_foreground(pdevice);

      pdevice->offset_origin(-rectangle.left, -rectangle.top);

   }


   void elemental::on_char(int iCharacter)
   {

   }


   void elemental::add_element(::micro::elemental * pelementalChild)
   {

      pelementalChild->m_pinteractionParent = this;

      if (!m_pinteractionaChild)
      {

         m_pinteractionaChild = ::pointer < ::pointer_array < ::veru::user::interaction > >::adopt(new ::pointer_array < ::veru::user::interaction >());

         m_pinteractionaChild->initialize(this);

      }

      m_pinteractionaChild->add(pelementalChild);

   }


   ::micro::elemental * elemental::find_child(const ::atom & atom)
   {

      if (!m_pinteractionaChild)
      {

         return nullptr;

      }

      for (auto & pinteractionChild : *m_pinteractionaChild)
      {

         auto pelementalChild = dynamic_cast < ::micro::elemental * >(pinteractionChild.m_p);

         if (::is_set(pelementalChild) && pelementalChild->m_id == atom)
         {

            return pelementalChild;

         }

      }

      return nullptr;

   }


   void elemental::fit_to_text()
   {

      auto pfactory = factory_map();

      if (::is_null(pfactory))
      {

         ::throw_plain_exception();

      }

      auto pitem = pfactory->get_item(::factory::key_of < ::nano::graphics::device >());

      if (!::factory::has_item(pitem))
      {

         ::throw_plain_exception();

      }

      auto pparticle = pitem->__call__create_particle();

      ::pointer < ::nano::graphics::device > pdevice;

      pdevice.move_assign(pparticle);

      if (!pdevice)
      {

         ::throw_plain_exception();

      }

      pdevice->initialize(this);

      auto size = pdevice->get_text_extent(m_strText, get_theme()->m_pfont);

      m_rectangle.right = m_rectangle.left + size.cx;

      m_rectangle.bottom = m_rectangle.top + size.cy;

   }


   long long elemental::get_button_count()
   {

      if (!m_pinteractionaChild)
      {

         return 0;

      }

      long long cButton = 0;

      for (auto & pinteractionChild : *m_pinteractionaChild)
      {

         if (::is_set(dynamic_cast < ::micro::button * >(pinteractionChild.m_p)))
         {

            cButton++;

         }

      }

      return cButton;

   }


   ::micro::button * elemental::get_button(long long iIndex)
   {

      if (!m_pinteractionaChild || iIndex < 0)
      {

         return nullptr;

      }

      for (auto & pinteractionChild : *m_pinteractionaChild)
      {

         auto pbutton = dynamic_cast < ::micro::button * >(pinteractionChild.m_p);

         if (::is_null(pbutton))
         {

            continue;

         }

         if (iIndex == 0)
         {

            return pbutton;

         }

         iIndex--;

      }

      return nullptr;

   }


   void elemental::add_button(const ::string & strText, long long iResult, char chLetter)
   {

      auto pbutton = ::pointer < ::micro::button >::adopt(new ::micro::button());

      pbutton->m_strText = strText;

      pbutton->m_id = ::atom(10, iResult);

      pbutton->m_iResult = iResult;

      pbutton->m_chLetter = chLetter;

      add_element(pbutton);

   }


   void elemental::on_left_button_down_unhandled(::user::mouse * pmouse)
   {

      left_button_press(pmouse, 2, e_press_focus_child);

   }


   void elemental::on_left_button_up_unhandled(::user::mouse * pmouse)
   {

      release_mouse_capture();

      left_button_release(pmouse, 2);

   }


   void elemental::on_left_button_down(::user::mouse * pmouse)
   {

      left_button_press(pmouse, 1, e_press_drag_window);

   }


   void elemental::on_left_button_up(::user::mouse * pmouse)
   {

      release_mouse_capture();

      if (drag_on_button_up(pmouse))
      {

         return;

      }

      left_button_release(pmouse, 1);

   }


   void elemental::on_click(const ::payload & payloadItem, ::user::mouse * pmouse)
   {

   }


   void elemental::on_right_button_down_unhandled(::user::mouse * pmouse)
   {

      right_button_press(pmouse, 2);

   }


   void elemental::on_right_button_up_unhandled(::user::mouse * pmouse)
   {

      right_button_release(pmouse, 2);

   }


   void elemental::on_right_button_down(::user::mouse * pmouse)
   {

      right_button_press(pmouse, 1);

   }


   void elemental::on_right_button_up(::user::mouse * pmouse)
   {

      right_button_release(pmouse, 1);

   }


   void elemental::on_right_click(const ::payload & payloadItem, ::user::mouse * pmouse)
   {

   }


   void elemental::on_context_menu(::user::mouse * pmouse)
   {

   }


   void elemental::on_mouse_move(::user::mouse * pmouse)
   {

      drag_on_mouse_move(pmouse);

   }


   void elemental::on_create()
   {

   }


   void elemental::draw(::nano::graphics::device * pdevice)
   {

      draw_background(pdevice);

      draw_foreground(pdevice);

   }


   ::rectangle_i32 elemental::get_client_rectangle()
   {

      return m_rectangle.at_origin();

   }


   ::point_i32 elemental::element_to_window_offset()
   {

      if (has_window())
      {

         return {};

      }

      auto point = m_rectangle.top_left();

      if (m_pinteractionParent && !m_pinteractionParent->has_window())
      {

         point += m_pinteractionParent->element_to_window_offset();

      }

      return point;

   }


   bool elemental::is_focusable()
   {

      return false;

   }


   bool elemental::is_message_window()
   {

      return false;

   }


   void elemental::set_rectangle(const ::rectangle_i32 & rectangle)
   {

      m_rectangle = rectangle;

   }


   void elemental::get_rectangle(::rectangle_i32 & rectangle)
   {

      rectangle = m_rectangle;

   }


   void elemental::redraw()
   {

      auto pwindow = veru_windowing_window();

      if (::is_set(pwindow))
      {

         pwindow->redraw();

      }

   }


   long long elemental::finalize()
   {

      // The parent's list may hold the last reference.
      ::pointer < ::micro::elemental > pelementalHold(this);

      finalize_children();

      if (m_pinteractionParent && m_pinteractionParent->m_pinteractionaChild)
      {

         m_pinteractionParent->m_pinteractionaChild->erase(this);

      }

      return ::veru::user::interaction::finalize();

   }


   void elemental::finalize_children()
   {

      if (!m_pinteractionaChild)
      {

         return;

      }

      // A copy: each child takes itself out of the list as it goes.
      auto interactionaChild = *m_pinteractionaChild;

      for (auto & pinteractionChild : interactionaChild)
      {

         // Each child holds its parent: unfinalized, children and parent would keep each other.
         if (auto pelementalChild = dynamic_cast < ::micro::elemental * >(pinteractionChild.m_p))
         {

            pelementalChild->finalize();

         }

      }

   }


   void elemental::click_by_key()
   {

      auto pwindow = veru_windowing_window();

      if (::is_null(pwindow))
      {

         return;

      }

      auto pelementalOwner = dynamic_cast < ::micro::elemental * >(pwindow->m_puserinteraction.m_p);

      if (::is_set(pelementalOwner))
      {

         pelementalOwner->on_click(::payload(m_id), nullptr);

      }

   }


   ::micro::elemental * elemental::elemental_child_at_mouse(::user::mouse * pmouse, int iHitKind)
   {

      return dynamic_cast < ::micro::elemental * >(child_at_mouse(pmouse, iHitKind));

   }


   void elemental::left_button_press(::user::mouse * pmouse, int iHitKind, enum_press epress)
   {

      auto pelementalChild = elemental_child_at_mouse(pmouse, iHitKind);

      auto pmainwindow = ::is_set(pelementalChild) ? pelementalChild->get_main_window() : get_main_window();

      if (::is_set(pmainwindow))
      {

         pmainwindow->m_atomLeftPress = elemental_item_of(pelementalChild);

      }

      if (::is_null(pelementalChild))
      {

         if (epress == e_press_drag_window)
         {

            auto pitemClient = find_or_create_item(::e_element_client);

            if (::is_set(find_drag(pitemClient)))
            {

               start_drag(pitemClient, pmouse);

            }

         }

         return;

      }

      if (pelementalChild->is_focusable())
      {

         pelementalChild->set_keyboard_focus();

      }

   }


   void elemental::left_button_release(::user::mouse * pmouse, int iHitKind)
   {

      auto pelementalChild = elemental_child_at_mouse(pmouse, iHitKind);

      auto pmainwindow = ::is_set(pelementalChild) ? pelementalChild->get_main_window() : get_main_window();

      if (::is_null(pmainwindow))
      {

         return;

      }

      pmainwindow->m_atomLeftRelease = elemental_item_of(pelementalChild);

      if (::is_null(pelementalChild))
      {

         return;

      }

      if (pmainwindow->m_atomLeftRelease == pmainwindow->m_atomLeftPress && !(pmainwindow->m_atomLeftRelease == elemental_empty_item))
      {

         pmainwindow->on_click(::payload(pmainwindow->m_atomLeftRelease), pmouse);

      }

   }


   void elemental::right_button_press(::user::mouse * pmouse, int iHitKind)
   {

      auto pelementalChild = elemental_child_at_mouse(pmouse, iHitKind);

      auto pmainwindow = ::is_set(pelementalChild) ? pelementalChild->get_main_window() : get_main_window();

      if (::is_set(pmainwindow))
      {

         pmainwindow->m_atomRightPress = elemental_item_of(pelementalChild);

      }

      if (::is_set(pelementalChild) && pelementalChild->is_focusable())
      {

         pelementalChild->set_keyboard_focus();

      }

   }


   void elemental::right_button_release(::user::mouse * pmouse, int iHitKind)
   {

      release_mouse_capture();

      auto pelementalChild = elemental_child_at_mouse(pmouse, iHitKind);

      auto pmainwindow = ::is_set(pelementalChild) ? pelementalChild->get_main_window() : get_main_window();

      if (::is_null(pmainwindow))
      {

         return;

      }

      pmainwindow->m_atomRightRelease = elemental_item_of(pelementalChild);

      if (pmainwindow->m_atomRightRelease == pmainwindow->m_atomRightPress)
      {

         pmainwindow->on_right_click(::payload(pmainwindow->m_atomRightRelease), pmouse);

      }

   }


} // namespace micro
