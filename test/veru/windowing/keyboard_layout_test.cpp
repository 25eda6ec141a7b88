#include "../factory/trace_recorder.h"
#include "../file/temporary_folder.h"

#include "veru/exception/exception.h"
#include "veru/windowing/keyboard.h"

#include <gtest/gtest.h>

#include <string>


TEST(KeyboardLayout, AnEmptyLayoutFileAnswersFalseAndAnyOtherThrowsXml)
{

   temporary_folder folder("keyboard_layout_test_");

   folder.write("empty.layout", "");

   folder.write("described.layout", "<layout/>");

   auto pkeyboard = ::pointer < ::factory_test::trace_recorder < ::windowing::keyboard > >::adopt(new ::factory_test::trace_recorder < ::windowing::keyboard >());

   EXPECT_FALSE(pkeyboard->load_os_layout(folder.path("empty.layout")));

   EXPECT_EQ(pkeyboard->count_of("3 unable to load os keyboard on_layout"), 1);

   EXPECT_EQ(pkeyboard->count_of(std::string("3 ") + folder.path("empty.layout").c_str()), 1);

   try
   {

      pkeyboard->load_os_layout(folder.path("described.layout"));

      ADD_FAILURE() << "a described layout throws";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "xml");

   }

   EXPECT_EQ(pkeyboard->count_of("3 <layout/>"), 1);

   EXPECT_EQ(pkeyboard->count_of("3 unable to load os keyboard on_layout"), 1);

   // The keyboard's lock is free again after the throw.
   EXPECT_TRUE(pkeyboard->m_mutexKeyboard.try_lock());

   pkeyboard->m_mutexKeyboard.unlock();

}
