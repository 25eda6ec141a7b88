#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/platform/system.h"
#include "veru/user/input/key.h"
#include "veru/user/input/keyboard.h"
#include "veru/windowing/keyboard.h"
#include "veru/windowing/windowing_service.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   // The windowing system's keyboard, counting how often it is made and what it is asked.
   class answering_keyboard :
      public ::windowing::keyboard
   {
   public:


      static inline int s_iMade = 0;
      static inline std::vector < long long > s_iaAsked;


      answering_keyboard() { s_iMade++; }


      long long translate_key(long long iKey) override
      {

         s_iaAsked.push_back(iKey);

         return iKey + 1000;

      }


   };


   // A system whose windowing service is the one the process reaches.
   struct keyboard_system
   {

      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::windowing::windowing > m_pwindowing = ::pointer < ::windowing::windowing >::adopt(new ::windowing::windowing());


      keyboard_system()
      {

         m_pwindowing->initialize(m_psystem);

         m_psystem->m_pwindowing = m_pwindowing;

         answering_keyboard::s_iMade = 0;

         answering_keyboard::s_iaAsked.clear();

      }


      ~keyboard_system()
      {

         m_psystem->m_pwindowing.release();

         m_pwindowing->finalize();

      }


   };


} // namespace


// A keyboard hands the key to the windowing system's keyboard, made through the factory on the
// first translation and kept by the windowing system.
TEST(UserKeyboard, TranslationIsForwardedToTheWindowingKeyboardMadeOnFirstUse)
{

   keyboard_system system;

   ASSERT_EQ(::windowing::system_windowing(), system.m_pwindowing.get());

   system.m_psystem->m_pfactoryProcess->add_factory_item < answering_keyboard, ::windowing::keyboard >();

   auto pkeyboard = ::pointer < ::user::keyboard >::adopt(new ::user::keyboard());

   EXPECT_FALSE(system.m_pwindowing->m_pkeyboard) << "none before the first translation";

   EXPECT_EQ(pkeyboard->translate_key(65), 1065);

   EXPECT_EQ(pkeyboard->translate_key(66), 1066);

   EXPECT_EQ(answering_keyboard::s_iMade, 1) << "made once";

   EXPECT_EQ(answering_keyboard::s_iaAsked, (std::vector < long long >{ 65, 66 }));

   EXPECT_TRUE(dynamic_cast < answering_keyboard * >(system.m_pwindowing->m_pkeyboard.m_p));

   pkeyboard->finalize();

}


// The common windowing keyboard answers no key; without its factory item the first translation
// names the type; without a windowing system a keyboard answers no key.
TEST(UserKeyboard, TheCommonWindowingKeyboardAnswersNoKeyAndAMissingItemNamesTheType)
{

   auto pkeyboard = ::pointer < ::user::keyboard >::adopt(new ::user::keyboard());

   {

      keyboard_system system;

      ::string strMessage;

      try
      {

         pkeyboard->translate_key(65);

      }
      catch (const ::exception & exception)
      {

         strMessage = exception.m_strMessage;

      }

      EXPECT_EQ(strMessage, ::string("No factory for type : 'windowing::keyboard'"));

      system.m_psystem->m_pfactoryProcess->add_factory_item < ::windowing::keyboard, ::windowing::keyboard >();

      EXPECT_EQ(pkeyboard->translate_key(65), 0);

      EXPECT_EQ(system.m_pwindowing->m_pkeyboard->translate_key(65), 0) << "asked directly";

   }

   EXPECT_EQ(pkeyboard->translate_key(65), 0) << "no windowing system";

   pkeyboard->finalize();

}


TEST(UserKeyboard, TheCommonKeyboardKeepsATableButLeavesAKeyMessageAsItIs)
{

   auto pkeyboard = ::pointer < ::windowing::keyboard >::adopt(new ::windowing::keyboard());

   pkeyboard->set_virtual_key('Q', (::user::enum_key) 28);

   ::user::enum_key ekey = ::user::e_key_none;

   ASSERT_TRUE(pkeyboard->m_mapVirtualKey.lookup('Q', ekey));

   EXPECT_EQ((long long) ekey, 28);

   ::user::key key;

   key.m_iVirtualKey = 'Q';

   key.m_ekey = (::user::enum_key) 5;

   pkeyboard->translate_os_key_message(&key, 0, 0);

   EXPECT_EQ((long long) key.m_ekey, 5) << "only the platform keyboard translates";

   EXPECT_TRUE(pkeyboard->m_mutexKeyboard.try_lock()) << "the lock is free again";

   pkeyboard->m_mutexKeyboard.unlock();

}
