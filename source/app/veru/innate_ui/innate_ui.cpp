#include "veru/innate_ui/innate_ui.h"

#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/innate_ui/icon.h"
#include "veru/innate_ui/window.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/system.h"
#include "veru/windowing/windowing.h"


namespace innate_ui
{


   namespace
   {


      ::platform::system * process_system()
      {

         auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

         if (!psystem)
         {

            throw ::exception(::error_wrong_state, "innate_ui: no system");

         }

         return psystem;

      }


   } // namespace


   innate_ui::innate_ui() = default;


   innate_ui::~innate_ui() = default;


   void innate_ui::add_window(::innate_ui::window * pwindow)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      m_windowa.add(pwindow);

   }


   void innate_ui::erase_window(::innate_ui::window * pwindow)
   {

      // The list may hold the last reference: the window outlives its own removal.
      ::pointer < ::innate_ui::window > pwindowKeep(pwindow);

      ::critical_section_lock lock(&m_pcriticalsection);

      m_windowa.erase(pwindow);

   }


   ::pointer < ::innate_ui::icon > innate_ui::create_icon(const ::file::path & path, const ::size_i32 & size)
   {

      auto pfactory = ::factory::process_factory();

      if (::is_null(pfactory))
      {

         throw ::exception(::error_no_factory, "innate_ui::create_icon: no factory");

      }

      // Without an item the factory throws error_no_factory.
      auto picon = pfactory->create < ::innate_ui::icon >(this);

      if (!picon)
      {

         throw ::exception(::error_unexpected, "innate_ui::create_icon: the implementation is not an icon");

      }

      picon->load_icon(path, size);

      return picon;

   }


   void innate_ui::_main_send(const ::function < void() > & procedure)
   {

      process_system()->veru_windowing()->call_by_kind(::e_call_kind_post_to_self, procedure);

   }


   void innate_ui::_main_post(const ::function < void() > & procedure)
   {

      process_system()->veru_windowing()->call_by_kind(::e_call_kind_post_to_self_b, procedure);

   }


   void innate_ui::post_to_self(const ::function < void() > & procedure)
   {

      _main_send(procedure);

   }


   void innate_ui::post_to_self_b(const ::function < void() > & procedure)
   {

      _main_post(procedure);

   }


   ::innate_ui::innate_ui * system_innate_ui()
   {

      return process_system()->innate_ui();

   }


} // namespace innate_ui
