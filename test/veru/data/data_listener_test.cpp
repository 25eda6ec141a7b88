#include "veru/data/client.h"
#include "veru/data/data.h"
#include "veru/data/listener.h"
#include "veru/object/pointer.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   class hint_listener :
      public ::data::listener
   {
   public:


      std::string * m_pstrLog;
      char m_chName;


      hint_listener(std::string * pstrLog, char chName) : m_pstrLog(pstrLog), m_chName(chName) {}


      void on_update_data(::data::data *, unsigned int uHint) override
      {

         *m_pstrLog += m_chName;

         *m_pstrLog += std::to_string(uHint);

      }


   };


   // Tells the log when it goes: a listener's detach from another data object under the
   // same identifier drops the last reference on it.
   class logged_data :
      public ::data::data
   {
   public:


      std::string * m_pstrLog;
      char m_chName;


      logged_data(std::string * pstrLog, char chName) : m_pstrLog(pstrLog), m_chName(chName) {}


      ~logged_data() override
      {

         *m_pstrLog += m_chName;

      }


   };


} // namespace


TEST(DataListener, AttachingTwiceKeepsOneEntryOnEachSideAndOneDetachRemovesBoth)
{

   std::string strLog;

   ::data::data data;

   ::pointer < hint_listener > plistener = ::pointer < hint_listener >::adopt(new hint_listener(&strLog, 'a'));

   EXPECT_TRUE(plistener->listen(&data, true));
   EXPECT_TRUE(plistener->listen(&data, true));

   EXPECT_EQ(data.m_listenera.get_count(), 1);
   EXPECT_EQ(plistener->m_mapdata.get_count(), 1);

   EXPECT_TRUE(plistener->listen(&data, false));

   EXPECT_EQ(data.m_listenera.get_count(), 0);
   EXPECT_EQ(plistener->m_mapdata.get_count(), 0);

}


// Attached, then let go by its maker: the data object's array holds its one reference.
TEST(DataListener, AListenerHeldOnlyByItsDataObjectDetachesItselfAndGoesAfterward)
{

   class leaving_listener :
      public ::data::listener
   {
   public:

      std::string * m_pstrLog;

      explicit leaving_listener(std::string * pstrLog) : m_pstrLog(pstrLog) {}

      ~leaving_listener() override { *m_pstrLog += "~"; }

      void on_update_data(::data::data * pdata, unsigned int) override
      {

         listen(pdata, false);

         *m_pstrLog += "told ";

      }

   };

   for (bool bWhileTold : { true, false })
   {

      std::string strLog;

      auto pdata = ::pointer < ::data::data >::adopt(new ::data::data());

      ::data::listener * plistenerLeft = nullptr;

      {

         auto plistener = ::pointer < leaving_listener >::adopt(new leaving_listener(&strLog));

         plistener->listen(pdata, true);

         plistenerLeft = plistener.m_p;

      }

      if (bWhileTold)
      {

         pdata->notify_listeners(1);

      }
      else
      {

         EXPECT_TRUE(plistenerLeft->listen(pdata, false));

      }

      EXPECT_EQ(strLog, bWhileTold ? "told ~" : "~");
      EXPECT_EQ(pdata->m_listenera.get_count(), 0);

   }

}


TEST(DataListener, NullDataObjectIsRefusedBothWays)
{

   std::string strLog;

   ::pointer < hint_listener > plistener = ::pointer < hint_listener >::adopt(new hint_listener(&strLog, 'a'));

   EXPECT_FALSE(plistener->listen(nullptr, true));
   EXPECT_FALSE(plistener->listen(nullptr, false));
   EXPECT_EQ(plistener->m_mapdata.get_count(), 0);

}


TEST(DataListener, NotifyingCallsListenersInAttachOrderWithTheHint)
{

   std::string strLog;

   ::data::data data;

   data.notify_listeners(1);

   ::pointer < hint_listener > plistenerB = ::pointer < hint_listener >::adopt(new hint_listener(&strLog, 'b'));
   ::pointer < hint_listener > plistenerA = ::pointer < hint_listener >::adopt(new hint_listener(&strLog, 'a'));

   plistenerB->listen(&data, true);
   plistenerA->listen(&data, true);
   plistenerB->listen(&data, true);

   data.notify_listeners(7);

   EXPECT_EQ(strLog, "b7a7");

   plistenerA->listen(&data, false);
   plistenerB->listen(&data, false);

}


TEST(DataListener, TwoDataObjectsWithOneIdentifierShareOneMapEntry)
{

   std::string strLog;

   ::data::data data1;
   ::data::data data2;

   ::pointer < hint_listener > plistener = ::pointer < hint_listener >::adopt(new hint_listener(&strLog, 'a'));

   plistener->listen(&data1, true);
   plistener->listen(&data2, true);

   EXPECT_EQ(data1.m_listenera.get_count(), 1);
   EXPECT_EQ(data2.m_listenera.get_count(), 1);
   ASSERT_EQ(plistener->m_mapdata.get_count(), 1);
   EXPECT_EQ(plistener->m_mapdata.begin()->m_value.m_p, &data2);

   plistener->listen(&data2, false);
   plistener->listen(&data1, false);

}


TEST(DataListener, DestroyingDataObjectDetachesItsListenersInRegistrationOrder)
{

   std::string strLog;

   ::pointer < hint_listener > plistenera[3];

   {

      ::data::data data;

      const char szName[] = "xyz";

      for (int i = 0; i < 3; i++)
      {

         plistenera[i] = ::pointer < hint_listener >::adopt(new hint_listener(&strLog, szName[i]));

         plistenera[i]->listen(&data, true);

         // Every data object has the same (empty) identifier: the listener's map now holds
         // this one instead, alive only through it, so detaching it from data logs its name.
         plistenera[i]->listen(::pointer < logged_data >::adopt(new logged_data(&strLog, szName[i])), true);

      }

      EXPECT_EQ(data.m_listenera.get_count(), 3);

   }

   EXPECT_EQ(strLog, "xyz");

   for (auto & plistener : plistenera)
   {

      EXPECT_EQ(plistener->m_mapdata.get_count(), 0);

   }

}


TEST(DataListener, DefaultsOfDataObjectAndClient)
{

   ::data::data data;

   EXPECT_TRUE(data.m_bDataFlag);
   EXPECT_EQ(data.m_atomData.m_etype, ::e_atom_null);
   EXPECT_EQ(data.query_data_a(), 0);
   EXPECT_EQ(data.query_data_b(), 0);
   data.m_bDataFlag = false;
   EXPECT_TRUE(data.set_data_flag());
   EXPECT_TRUE(data.m_bDataFlag);

   ::data::client client;

   EXPECT_TRUE(client.get_data_client_id().is_empty());
   EXPECT_TRUE(client.get_data_client_path().is_empty());

}
