#include "veru/string/string.h"
#include "veru/task/thread_attributes/thread_description.h"
#include "veru/task/thread_attributes/thread_name.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>


namespace
{


   void * g_hThreadNameProviderSeen = nullptr;


   void provide_test_thread_name(::string & strName, void * hThread)
   {

      g_hThreadNameProviderSeen = hThread;

      strName = "provided";

   }


   std::string thread_name_on_new_thread(const char * pszDescription)
   {

      std::string strName;

      std::thread thread([&]()
      {

         if (pszDescription)
         {

            set_current_thread_name(pszDescription);

         }

         strName = ::get_current_thread_name().c_str();

      });

      thread.join();

      return strName;

   }


} // namespace


TEST(ThreadName, WithoutProvider_IsTheDescriptionOrEmpty)
{

   EXPECT_EQ(thread_name_on_new_thread(nullptr), "");

   EXPECT_EQ(thread_name_on_new_thread("w\xC3\xB6rker"), "w\xC3\xB6rker");

}


TEST(ThreadName, Provider_AnswersWithTheCurrentThreadHandle)
{

   ::set_thread_name_provider(&provide_test_thread_name);

   auto strName = thread_name_on_new_thread("ignored");

   auto strHere = ::get_current_thread_name();

   ::set_thread_name_provider(nullptr);

   EXPECT_EQ(strName, "provided");

   EXPECT_STREQ(strHere.c_str(), "provided");

   EXPECT_EQ(g_hThreadNameProviderSeen, ::current_thread_handle());

   EXPECT_EQ(thread_name_on_new_thread("again"), "again");

}
