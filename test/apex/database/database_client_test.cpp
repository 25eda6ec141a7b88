#include "memory_data_server.h"
#include "../apex_layer_fixture.h"

#include "apex/database/client.h"
#include "apex/database/server.h"
#include "apex/database/stream.h"
#include "veru/exception/exception.h"
#include "veru/message/action_context.h"
#include "veru/payload/payload.h"
#include "veru/property/property_change_method.h"
#include "veru/property/property_container.h"
#include "veru/stream/binary_stream.h"
#include "veru/stream/storable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   using ::apex_test::memory_data_server;
   using ::apex_test::text_of;


   // Counts how often it is written.
   class counted_storable :
      virtual public ::matter,
      public ::storable
   {
   public:

      int m_iWrites = 0;

      void write_to_stream(::binary_stream & stream) override
      {
         m_iWrites++;
         stream.write_int32(42);
      }

      void read_from_stream(::binary_stream & stream) override
      {
         int i = 0;
         stream.read_int32(i);
      }

   };


   // A client whose path part is a fixed text, and which counts the server's change hook.
   class named_client :
      public ::database::client
   {
   public:

      int m_iChanges = 0;
      long long m_iNotified = 0;

      ::string get_data_client_path() override { return "apps/tool"; }

      void on_data_server_change(long long, long long, ::topic *) override { m_iChanges++; }

      void on_data_server_notification(long long iA, long long iB, long long iC, long long iD) override { m_iNotified += iA + iB + iC + iD; }

   };


   // Records what reaches its two forwarding slots before passing it on.
   class forward_recording_client :
      public named_client
   {
   public:

      std::vector < std::string > m_straForward;

      bool data_get_forward(const ::scoped_string & scopedstrKey, ::payload & payload, long long iExtra) override
      {
         m_straForward.push_back("get " + ::apex_test::text_of(::string(scopedstrKey)));
         return named_client::data_get_forward(scopedstrKey, payload, iExtra);
      }

      void data_set_forward(const ::scoped_string & scopedstrKey, const ::payload & payload) override
      {
         m_straForward.push_back("set " + ::apex_test::text_of(::string(scopedstrKey)));
         named_client::data_set_forward(scopedstrKey, payload);
      }

   };


   // The flags of every change the container applied.
   class flag_recording_container :
      public ::data::property_container
   {
   public:

      std::vector < unsigned long long > m_uaFlags;

      void on_property_changed(::data::property_change & change) override
      {
         m_uaFlags.push_back(change.m_pactioncontext ? change.m_pactioncontext->m_uFlags : 0);
         ::data::property_container::on_property_changed(change);
      }

   };


   ::data::property_path path_of(const char * pszName)
   {

      ::data::property_path path;

      path.add(::atom(pszName));

      return path;

   }


   struct database_fixture
   {

      ::apex_test::apex_system_fixture m_fixture;
      ::pointer < memory_data_server > m_pserver = ::pointer < memory_data_server >::adopt(new memory_data_server());
      ::pointer < named_client > m_pclient = ::pointer < named_client >::adopt(new named_client());

      database_fixture()
      {
         m_pclient->set_server(m_pserver);
      }

   };


} // namespace


TEST(DatabaseClient, AnObjectSavedUnderAListOfKeysIsWrittenOnceAndSavedUnderEach)
{

   database_fixture fixture;

   auto pobject = ::pointer < counted_storable >::adopt(new counted_storable());

   fixture.m_pclient->data_set_keys({}, ::payload(pobject.m_p), 0);

   EXPECT_EQ(pobject->m_iWrites, 1) << "written even for no key";

   EXPECT_TRUE(fixture.m_pserver->m_saves.empty());

   ::string_array straKey;

   straKey.add("a");

   straKey.add("b");

   fixture.m_pclient->data_set_keys(straKey, ::payload(pobject.m_p), 0);

   EXPECT_EQ(pobject->m_iWrites, 2) << "once for both keys";

   ASSERT_EQ(fixture.m_pserver->m_saves.size(), 2u);

   EXPECT_EQ(fixture.m_pserver->m_saves[0].first, text_of(fixture.m_pclient->data_key("a")));

   EXPECT_EQ(fixture.m_pserver->m_saves[1].first, text_of(fixture.m_pclient->data_key("b")));

   EXPECT_EQ(fixture.m_pserver->m_saves[0].second, fixture.m_pserver->m_saves[1].second);

   EXPECT_FALSE(fixture.m_pserver->m_saves[0].second.empty());

}


TEST(DatabaseClient, AKeyIsTheDataPathTheIdentifierAndTheKeyAndANewIdentifierChangesItAtOnce)
{

   database_fixture fixture;

   auto pclient = fixture.m_pclient;

   pclient->m_id = "client7";

   EXPECT_EQ(text_of(pclient->data_path()), "apps/tool/client7");

   EXPECT_EQ(text_of(pclient->data_key("k")), text_of(pclient->data_path()) + "/" + "k");

   pclient->data_save("k", "value");

   ::payload payload;

   EXPECT_TRUE(pclient->data_load("k", payload));

   pclient->set_data_id("x");

   EXPECT_EQ(text_of(pclient->data_key("k")), "apps/tool/client7/xk");

   EXPECT_FALSE(pclient->data_load("k", payload)) << "the value saved before is under another key";

   pclient->set_data_id("");

   EXPECT_TRUE(pclient->data_load("k", payload)) << "and found again under the old identifier";

}


TEST(DatabaseClient, ALoadedPropertyIsNotSavedBackWhileAUsersChangeIsSavedOnce)
{

   database_fixture fixture;

   auto pclient = fixture.m_pclient;

   auto pcontainer = ::pointer < flag_recording_container >::adopt(new flag_recording_container());

   ::data::property property{ pcontainer, ::atom("width") };

   pclient->default_data_save_handling(property);

   pclient->data_save("width", 640);

   fixture.m_pserver->m_saves.clear();

   ASSERT_TRUE(pclient->data_load_property(property));

   ::payload payload;

   EXPECT_EQ(pcontainer->get_property(payload, path_of("width")).as_int(), 640);

   EXPECT_EQ(pcontainer->m_uaFlags, std::vector < unsigned long long >({ 0x80000 })) << "marked as loaded only";

   EXPECT_TRUE(fixture.m_pserver->m_saves.empty()) << "a loaded value is not written back";

   ::action_context actioncontextProgram;

   pcontainer->set_property(path_of("width"), 800, &actioncontextProgram);

   ::action_context actioncontextUser;

   actioncontextUser.m_uFlags = 0x100000;

   pcontainer->set_property(path_of("height"), 600, &actioncontextUser);

   EXPECT_TRUE(fixture.m_pserver->m_saves.empty()) << "neither a program's change nor another property";

   pcontainer->set_property(path_of("width"), 1024, &actioncontextUser);

   ASSERT_EQ(fixture.m_pserver->m_saves.size(), 1u);

   EXPECT_EQ(fixture.m_pserver->m_saves[0].first, text_of(pclient->data_key("width"))) << "under the atom's text";

   ::payload payloadStored;

   ASSERT_TRUE(pclient->data_load("width", payloadStored));

   EXPECT_EQ(payloadStored.as_int(), 1024);

   EXPECT_FALSE(pclient->data_load_property(::data::property{ pcontainer, ::atom("depth") })) << "nothing stored";

}


TEST(DatabaseClient, AContainerOutlivingTheClientItSavedForChangesWithoutReachingIt)
{

   database_fixture fixture;

   auto pcontainer = ::pointer < flag_recording_container >::adopt(new flag_recording_container());

   {

      auto pclient = ::pointer < named_client >::adopt(new named_client());

      pclient->set_server(fixture.m_pserver);

      pclient->default_data_save_handling(::data::property{ pcontainer, ::atom("width") });

   }

   ::action_context actioncontextUser;

   actioncontextUser.m_uFlags = 0x100000;

   pcontainer->set_property(path_of("width"), 1024, &actioncontextUser);

   EXPECT_TRUE(fixture.m_pserver->m_saves.empty()) << "the client that would save it is gone";

   ::payload payload;

   EXPECT_EQ(pcontainer->get_property(payload, path_of("width")).as_int(), 1024) << "the change itself stands";

}


TEST(DatabaseClient, AttachingListsTheClientOnceAndEveryWayOfLeavingUnlistsIt)
{

   ::apex_test::apex_system_fixture fixture;

   auto pserver = ::pointer < memory_data_server >::adopt(new memory_data_server());

   auto pclient = ::pointer < named_client >::adopt(new named_client());

   pclient->set_server(pserver);

   pclient->set_server(pserver);

   EXPECT_EQ(pserver->m_clienta.get_count(), 1);

   // A listed client hears both notifications, with their arguments.
   pserver->notify_clients(1, 2, 3, 4);
   EXPECT_EQ(pclient->m_iNotified, 10);
   pserver->notify_clients_with_topic(nullptr, 1, 2, nullptr);
   EXPECT_EQ(pclient->m_iChanges, 1);

   EXPECT_TRUE(pclient->m_pdatastream) << "the stream is made at the first attach";

   EXPECT_EQ(pclient->m_pdatastream->m_pdataclient, pclient.m_p);

   pserver->m_clienta.add_unique(pclient);

   EXPECT_EQ(pserver->m_clienta.get_count(), 1) << "add_unique of a listed client changes nothing";

   pserver->m_clienta.add(pclient.m_p);

   pserver->m_clienta.add(pclient.m_p);

   pserver->m_clienta.erase_all(pclient);

   EXPECT_EQ(pserver->m_clienta.get_count(), 0) << "every copy goes";

   pclient->set_server(pserver);

   pclient->set_server(nullptr);

   EXPECT_EQ(pserver->m_clienta.get_count(), 0);

   EXPECT_EQ(pclient->m_pdataserver, nullptr);

   pclient->set_server(pserver);

   pclient.release();

   EXPECT_EQ(pserver->m_clienta.get_count(), 0) << "the destructor detaches";

}


TEST(DatabaseClient, AServerThatGoesFirstLeavesItsClientsWithoutAServer)
{

   ::apex_test::apex_system_fixture fixture;

   auto pserver = ::pointer < memory_data_server >::adopt(new memory_data_server());

   auto pclient1 = ::pointer < named_client >::adopt(new named_client());

   auto pclient2 = ::pointer < named_client >::adopt(new named_client());

   pclient1->set_server(pserver);

   pclient2->set_server(pserver);

   pserver.release();

   EXPECT_EQ(pclient1->m_pdataserver, nullptr);

   EXPECT_EQ(pclient2->m_pdataserver, nullptr);

   ::payload payload;

   EXPECT_FALSE(pclient1->data_load("k", payload)) << "a detached client loads nothing";

   pclient1.release();

   pclient2.release();

}


TEST(DatabaseClient, LoadsAndSavesWithAndWithoutAServer)
{

   database_fixture fixture;

   auto pclient = fixture.m_pclient;

   ::payload payload;

   EXPECT_FALSE(pclient->data_load("never", payload));

   for (auto & payloadSaved : { ::payload("wall"), ::payload(640), ::payload(0.5), ::payload(true), ::payload(-7LL) })
   {

      pclient->data_save("k", payloadSaved);

      ::payload payloadLoaded;

      ASSERT_TRUE(pclient->data_load("k", payloadLoaded)) << payloadSaved.get_type();

      EXPECT_EQ(payloadLoaded.get_type(), payloadSaved.get_type());

      EXPECT_EQ(text_of(payloadLoaded.as_string()), text_of(payloadSaved.as_string()));

   }

   EXPECT_TRUE(pclient->data_set_text("t", "abc"));

   ::memory memory;

   ASSERT_TRUE(pclient->data_get_memory("t", memory));

   EXPECT_EQ(std::string((const char *) memory.data(), (size_t) memory.size()), "abc") << "the text's characters as they are";

   char szBlock[2] = {};

   EXPECT_TRUE(pclient->data_get_block("t", ::block(szBlock, 2)));

   EXPECT_EQ(std::string(szBlock, 2), "ab");

   char szTooLarge[8] = {};

   EXPECT_FALSE(pclient->data_get_block("t", ::block(szTooLarge, 8))) << "fewer bytes stored than the block holds";

   EXPECT_TRUE(pclient->data_server_call(1, 2));

   EXPECT_EQ(pclient->m_iChanges, 1) << "the server tells its clients";

   pclient->set_server(nullptr);

   EXPECT_THROW(pclient->data_get("k", payload, 0), ::exception);

   EXPECT_THROW(pclient->data_set("k", payload, 0), ::exception);

   EXPECT_THROW(pclient->data_set_text("k", "x"), ::exception);

   EXPECT_FALSE(pclient->data_get_block("k", ::block(szBlock, 2)));

   EXPECT_FALSE(pclient->data_get_memory("k", memory));

   EXPECT_FALSE(pclient->data_server_call(1, 2));

   EXPECT_FALSE(pclient->data_load("k", payload)) << "no server: no load, and no crash";

}


TEST(DatabaseClient, AStoredValueThatCannotBeReadBackGivesFalse)
{

   database_fixture fixture;

   auto pclient = fixture.m_pclient;

   fixture.m_pserver->m_mapValue[text_of(pclient->data_key("k"))] = std::string("\x00\x10\x00", 3);

   ::payload payload;

   EXPECT_FALSE(pclient->data_get("k", payload, 0));

   EXPECT_FALSE(pclient->data_load("k", payload));

}


TEST(DatabaseClient, ABaseServerAnswersLoadsWithoutLoadingAndIgnoresSaves)
{

   ::apex_test::apex_system_fixture fixture;

   auto pserver = ::pointer < ::database::server >::adopt(new ::database::server());

   auto pclient = ::pointer < named_client >::adopt(new named_client());

   pclient->set_server(pserver);

   ::memory memory;

   EXPECT_TRUE(pclient->data_get_memory("k", memory));

   EXPECT_EQ(memory.size(), 0);

   EXPECT_TRUE(pclient->data_set_text("k", "x"));

   bool bValue = true;

   EXPECT_FALSE(pserver->read_flag(pclient, "k", bValue)) << "no byte to read";

}


TEST(DatabaseClient, ThePropertyOperationsGoThroughTheForwardingSlotsADerivedClientMayTakeOver)
{

   ::apex_test::apex_system_fixture fixture;

   auto pserver = ::pointer < memory_data_server >::adopt(new memory_data_server());

   auto pclient = ::pointer < forward_recording_client >::adopt(new forward_recording_client());

   pclient->set_server(pserver);

   auto pcontainer = ::pointer < ::data::property_container >::adopt(new ::data::property_container());

   ::data::property property{ pcontainer, ::atom("zoom") };

   pcontainer->set_property(path_of("zoom"), 3, nullptr);

   pclient->data_save_property(property);

   pcontainer->set_property(path_of("zoom"), 5, nullptr);

   ASSERT_TRUE(pclient->data_load_property(property));

   ::payload payload;

   EXPECT_EQ(pcontainer->get_property(payload, path_of("zoom")).as_int(), 3) << "the saved value came back";

   pclient->default_data_save_handling(property);

   ::action_context actioncontextUser;

   actioncontextUser.m_uFlags = 0x100000;

   pcontainer->set_property(path_of("zoom"), 7, &actioncontextUser);

   EXPECT_EQ(pclient->m_straForward, std::vector < std::string >({ "set zoom", "get zoom", "set zoom" }));

   ASSERT_EQ(pserver->m_saves.size(), 2u);

   pclient->set_server(nullptr);

}
