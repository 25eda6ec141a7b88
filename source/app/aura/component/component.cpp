#include "aura/component/component.h"

#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler/topic.h"
#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/remote_text.h"
#include "veru/property/property_set.h"
#include "veru/task/task.h"
#include "veru/user/control/check_box.h"
#include "veru/user/control/still.h"


namespace
{


   const char * const FORM_TEXT_KEY = "component_implementation_name";


   bool is_form_change(const ::data::check_change & change)
   {

      auto pactioncontext = change.m_pchange ? change.m_pchange->m_pactioncontext : nullptr;

      return pactioncontext && (pactioncontext->m_uFlags & (::aura::component::e_action_context_form_initial | ::aura::component::e_action_context_form_restored));

   }


   void set_check_value(::user::check_box * pcheckbox, ::user::enum_check echeck, unsigned long long uFlags)
   {

      ::action_context actioncontext;

      actioncontext.m_uFlags = uFlags;

      pcheckbox->m_checkproperty.set_linked_property_payload(::payload(::atom(::user::e_atom_check, echeck)), actioncontext);

   }


} // namespace


namespace aura
{


   component_link::component_link()
   {

      ::new_critical_section(&m_pcriticalsection);

   }


   component_link::~component_link()
   {

      ::delete_critical_section(m_pcriticalsection);

   }


   void component_link::cut()
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      m_pcomponent = nullptr;

   }


   component::component() :
      m_plink(::pointer < ::aura::component_link >::adopt(new ::aura::component_link()))
   {

      m_plink->m_pcomponent = this;

   }


   component::~component()
   {

      release_rows();

   }


   void component::_001CreateForm(::user::interaction * puserinteractionParent)
   {

      ::string_array straImplementation;

      {

         ::critical_section_lock lock(&(this->::component::m_pcriticalsection));

         straImplementation = m_straAllImplementations;

      }

      for (auto & strImplementation : straImplementation)
      {

         create_row(puserinteractionParent, strImplementation);

      }

   }


   void component::create_row(::user::interaction * puserinteractionParent, const ::string & strImplementation)
   {

      auto bEnabled = is_implementation_enabled(strImplementation);

      get_implementation(strImplementation);

      auto pcheckbox = create_check_box(puserinteractionParent, {});

      if (!pcheckbox)
      {

         return;

      }

      // Before the row's function is connected: the start state raises nothing.
      if (bEnabled)
      {

         set_check_value(pcheckbox, ::user::e_check_checked, e_action_context_form_initial);

      }

      auto plink = m_plink;

      ::pointer < ::user::check_box > pcheckboxRow(pcheckbox);

      auto function = ::callable_function_of < void(::data::check_change &) >::make([plink, strImplementation, pcheckboxRow](::data::check_change & change)
      {

         // Held through the call: the component cannot go while a row is in it.
         ::critical_section_lock lock(&plink->m_pcriticalsection);

         if (plink->m_pcomponent)
         {

            plink->m_pcomponent->on_row_check_change(strImplementation, pcheckboxRow, change);

         }

      });

      pcheckbox->m_checkproperty.m_callbacksChanged.add(function);

      hold_signal_function(pcheckbox, function);

      auto pstill = create_still(puserinteractionParent, label_text(strImplementation, {}));

      set_label_text(pstill, strImplementation);

   }


   void component::hold_signal_function(::user::check_box * pcheckbox, const ::function < void(::data::check_change &) > & function)
   {

      ::pointer < ::user::check_box > pcheckboxHeld(pcheckbox);

      m_holdlist.add_hold("hold signal function", ::procedure_of([pcheckboxHeld, function]()
      {

         auto & callbacks = pcheckboxHeld->m_checkproperty.m_callbacksChanged;

         for (auto i = callbacks.get_upper_bound(); i >= 0; i--)
         {

            if (callbacks[i] == function)
            {

               callbacks.erase(i);

            }

         }

      }));

   }


   void component::set_label_text(::user::still * pstill, const ::string & strImplementation)
   {

      if (!m_premotetext)
      {

         return;

      }

      // Each row asks for its own implementation's text: one text for the whole component
      // would give every row the same label.
      auto strPath = m_strComponentPath + "/" + strImplementation;

      ::string strDisplay;

      if (m_premotetext->find_cached_text(strDisplay, strPath, FORM_TEXT_KEY, "_std", "_std"))
      {

         pstill->set_text(label_text(strImplementation, strDisplay));

         return;

      }

      ::pointer < ::user::still > pstillHeld(pstill);

      auto ptask = m_premotetext->fetch_remote_text(strPath, FORM_TEXT_KEY, "_std", "_std", ::callable_function_of < void(const ::string &) >::make([pstillHeld, strImplementation](const ::string & strText)
      {

         if (!strText.is_empty())
         {

            pstillHeld->set_text(label_text(strImplementation, strText));

         }

      }));

      if (ptask)
      {

         m_taskaLabelText.add(ptask);

      }

   }


   ::string component::label_text(const ::string & strImplementation, const ::string & strDisplay)
   {

      return "Enable \"" + (!strDisplay.is_empty() ? strDisplay : strImplementation) + "\"";

   }


   void component::on_row_check_change(const ::string & strImplementation, ::user::check_box * pcheckbox, ::data::check_change & change)
   {

      if (is_form_change(change))
      {

         return;

      }

      auto bChecked = change.m_pchange && change.m_pchange->m_ppayload && change.m_pchange->m_ppayload->is_true();

      try
      {

         raise_row_topic(strImplementation, bChecked);

      }
      catch (...)
      {

         restore_row_check(strImplementation, pcheckbox);

      }

   }


   void component::raise_row_topic(const ::string & strImplementation, bool bChecked)
   {

      auto ptopic = create_topic(::atom(1, bChecked ? e_id_enable_implementation : e_id_disable_implementation));

      if (!ptopic->m_ppropertyset)
      {

         ptopic->m_ppropertyset = ::pointer < ::property_set >::adopt(new ::property_set());

      }

      ptopic->m_ppropertyset->set_property("implementation", ::payload(strImplementation));

      deliver_topic(ptopic, nullptr);

      // The component's own handling acts when no listener took the topic.
      if ((ptopic->m_iTopicWord & 0xFF) == 0)
      {

         route_topic(ptopic, nullptr);

      }

   }


   void component::restore_row_check(const ::string & strImplementation, ::user::check_box * pcheckbox)
   {

      find_local_implementations();

      update_enabled_implementations();

      auto bEnabled = is_implementation_enabled(strImplementation);

      set_check_value(pcheckbox, bEnabled ? ::user::e_check_checked : ::user::e_check_unchecked, e_action_context_form_restored);

   }


   void component::release_rows()
   {

      m_plink->cut();

      m_holdlist.release_holds();

   }


   long long component::finalize()
   {

      release_rows();

      return ::apex::component::finalize();

   }


} // namespace aura
