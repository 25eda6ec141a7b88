#include "aura/system/system.h"

#include "apex/session/savings.h"
#include "aqua/component/optional_component.h"
#include "aura/object/finalize_and_release.h"
#include "aura/session/session.h"
#include "veru/collection/pointer_array.h"
#include "veru/exception/exception.h"
#include "veru/draw2d/draw2d.h"
#include "veru/factory/factory.h"
#include "veru/factory/typed_creation.h"
#include "veru/hardware/devices.h"
#include "veru/platform/application.h"
#include "veru/platform/session.h"
#include "veru/property/property_set.h"
#include "veru/user/interaction/interaction.h"


namespace aura
{


   ::particle * system::optional_aqua_component()
   {

      if (m_pparticleAuraComponent)
      {

         return optional_aqua_component_object();

      }

      auto & pfactory = factory(::aqua::optional_component::LIBRARY_NAME);

      ::pointer < ::aqua::optional_component > pcomponent;

      ::factory::create_instance(pfactory.get(), pcomponent);

      m_pparticleAuraComponent = pcomponent;

      pcomponent->initialize(this);

      return pcomponent->component_object();

   }


   ::particle * system::optional_aqua_component_object()
   {

      auto pcomponent = dynamic_cast < ::aqua::optional_component * >(m_pparticleAuraComponent.m_p);

      return pcomponent ? pcomponent->component_object() : nullptr;

   }


   void system::display_host_full_screen()
   {

      auto psession = dynamic_cast < ::aura::session * >(session(0));

      auto puserinteractionHost = psession ? psession->m_puserinteractionHost.m_p : nullptr;

      if (!puserinteractionHost)
      {

         return;

      }

      puserinteractionHost->display(::e_display_full_screen);

      puserinteractionHost->set_layout_pending();

      puserinteractionHost->set_need_redraw({}, nullptr, {}, false);

      puserinteractionHost->post_redraw(true);

   }


   void system::apply_save_options()
   {

      safe_touch_time_stamp(0, 0, 0);

      auto psessionMain = held_main_session();

      auto psession = dynamic_cast < ::aura::session * >(psessionMain.m_p);

      if (auto psavings = psession ? psession->savings() : nullptr)
      {

         add_save_options(psavings);

      }

      if (m_pdraw2d)
      {

         m_pdraw2d->department_operation_1();

      }

   }


   void system::add_save_options(::apex::savings * psavings)
   {

      struct save_option_t { const char * m_pszKey; int m_iFlag; };

      // Only the presence of the key counts, not its value.
      const save_option_t optiona[] =
      {
         { "save_processing", 2 },
         { "save_blur_back", 8 },
         { "save_transparent_back", 32 },
      };

      for (auto & option : optiona)
      {

         if (find_counting_property(system_properties(), option.m_pszKey))
         {

            psavings->set_saving_flags(option.m_iFlag);

         }

      }

   }


   bool system::handle_command(const ::atom & atomCommand, ::user::activation_token * pactivationtoken)
   {

      auto psession = held_main_session();

      // The applications are asked without any lock: one may take it itself.
      ::pointer_array < ::platform::application > applicationa;

      if (psession)
      {

         psession->copy_applications(applicationa);

      }

      for (auto & papplication : applicationa)
      {

         if (papplication && papplication->handle_command(atomCommand, pactivationtoken))
         {

            return true;

         }

      }

      return false;

   }


   ::hardware::devices * system::devices()
   {

      return m_pdevices;

   }


   void system::prepare_devices(::hardware::enum_device)
   {

      // Without the service a listener stays unregistered; defer_create_devices has traced why.
      try
      {

         defer_create_devices();

      }
      catch (const ::exception &)
      {

      }

   }


   void system::defer_create_devices()
   {

      if (m_pdevices)
      {

         return;

      }

      ::factory::__construct_new(this, m_pdevices);

   }


   void system::finalize_system_layers()
   {

      if (m_pdraw2d)
      {

         try
         {

            m_pdraw2d->department_operation_11();

         }
         catch (...)
         {

         }

      }

      ::aqua::system::finalize_system_layers();

   }


   void system::release_services()
   {

      finalize_and_release(m_pdraw2d);

      finalize_and_release(m_pdevices);

      ::aqua::system::release_services();

   }


} // namespace aura
