#include "interaction_test_support.h"

#include "veru/message/dispatcher.h"
#include "veru/message/message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


using ::interaction_test::give_window;
using ::interaction_test::new_element;
using ::interaction_test::release_tree;
using ::interaction_test::test_element;


namespace
{


   // The input method's composition message: a keyboard message without a key object.
   constexpr unsigned int MESSAGE_IME_COMPOSITION = 0x10F;


   std::vector < std::string > g_straComposing;


   class composing_target :
      public test_element
   {
   public:


      bool m_bTakesKeyboardFocus = true;


      bool can_take_keyboard_focus() override { return m_bTakesKeyboardFocus; }


      void install_message_routing(::channel * pchannel) override
      {

         test_element::install_message_routing(pchannel);

         pchannel->add_message_handler((::enum_message) MESSAGE_IME_COMPOSITION, ::message::dispatcher(this, &composing_target::on_composition));

      }


      void on_composition(::message::message * pmessage)
      {

         g_straComposing.push_back(id_text());

         pmessage->m_bHandled = true;

      }


   };


} // namespace


TEST(InteractionInputMethodRouting, TheInputMethodsMessagesGoWhereTypingGoes)
{

   g_straComposing.clear();

   auto ptop = new_element < composing_target >("top");

   auto pfocus = new_element < composing_target >("focus");

   pfocus->set_parent(ptop);

   for (auto p : { ptop, pfocus })
   {

      p->install_message_routing(p);

   }

   auto pwindow = give_window(ptop);

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message((::enum_message) MESSAGE_IME_COMPOSITION));

   ptop->message_handler(pmessage);

   pfocus->set_keyboard_focus();

   auto pmessageFocused = ::pointer < ::message::message >::adopt(new ::message::message((::enum_message) MESSAGE_IME_COMPOSITION));

   ptop->message_handler(pmessageFocused);

   EXPECT_EQ(g_straComposing, (std::vector < std::string > { "top", "focus" }));

   EXPECT_TRUE(pmessageFocused->m_bHandled);

   pwindow->m_puserinteractionKeyboardFocus.release();

   release_tree(ptop);

   pwindow->m_pinteractionHost = nullptr;

}
