#pragma once


#include "apex/component/component.h"
#include "veru/collection/pointer_array.h"
#include "veru/object/hold_list.h"
#include "aura/user/form_handler.h"


struct critical_section;
class task;
namespace data { struct check_change; }
namespace platform { class remote_text; }
namespace user { class check_box; class still; }


namespace aura
{


   class component;


   // The rows' way back to their component: a row outlives the component when its check box
   // does, and then finds it gone instead of calling into freed memory.
   class component_link :
      virtual public ::particle
   {
   public:


      // Under the link's lock: null once the component went.
      ::aura::component * m_pcomponent = nullptr;
      ::critical_section * m_pcriticalsection = nullptr;


      component_link();
      ~component_link() override;


      void cut();


   };


   // The user-interface side of a component: a form with one row per available
   // implementation, a check box that enables or disables it and a label naming it.
   class component :
      virtual public ::apex::component,
      virtual public ::user::form_handler
   {
   public:


      // Flags of the check values the form sets itself: neither raises a topic.
      static constexpr unsigned long long e_action_context_form_initial = 0x2000;
      static constexpr unsigned long long e_action_context_form_restored = 1;


      ::pointer < ::aura::component_link > m_plink;
      ::hold_list m_holdlist;
      // The labels' texts; none: each label names its implementation.
      ::pointer < ::platform::remote_text > m_premotetext;
      // The labels' fetches, each on its own task.
      ::pointer_array < ::task > m_taskaLabelText;


      component();
      ~component() override;


      // Rows of check box and label for the available implementations, in their order.
      void _001CreateForm(::user::interaction * puserinteractionParent) override;

      // A row's check change: an enable or disable topic raised through the component; when
      // that fails outside the listeners, the lists are refreshed and the box set back to them.
      virtual void on_row_check_change(const ::string & strImplementation, ::user::check_box * pcheckbox, ::data::check_change & change);

      // "Enable \"" text "\"": the implementation's looked-up text, else its name.
      static ::string label_text(const ::string & strImplementation, const ::string & strDisplay);

      // The rows' functions taken off their check boxes, the link cut, then both parts.
      long long finalize() override;


   protected:


      void create_row(::user::interaction * puserinteractionParent, const ::string & strImplementation);
      void hold_signal_function(::user::check_box * pcheckbox, const ::function < void(::data::check_change &) > & function);
      // The label's text now from the kept text or the name; the looked-up one when it comes.
      void set_label_text(::user::still * pstill, const ::string & strImplementation);
      void raise_row_topic(const ::string & strImplementation, bool bChecked);
      void restore_row_check(const ::string & strImplementation, ::user::check_box * pcheckbox);
      void release_rows();


   };


} // namespace aura
