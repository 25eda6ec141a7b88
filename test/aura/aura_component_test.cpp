#include "../veru/user/interaction/interaction_test_support.h"
#include "../veru/timer/timer_test_support.h"
#include "../crypto_openssl/test_tls_server.h"
#include "../apex/database/memory_data_server.h"

#include "apex/application/application.h"
#include "aura/component/component.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/pen.h"
#include "veru/factory/factory.h"
#include "veru/handler/topic.h"
#include "veru/http/context.h"
#include "veru/message/check.h"
#include "veru/platform/application.h"
#include "veru/platform/remote_text.h"
#include "veru/platform/system.h"
#include "veru/property/property_set.h"
#include "veru/task/task.h"
#include "veru/user/control/check_box.h"
#include "veru/user/control/still.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>


void crypto_openssl_factory(::factory::factory * pfactory);


namespace
{


   constexpr unsigned long long USER_CHANGE = 0x100000;


   struct raised_topic
   {

      long long m_iId;
      std::string m_strImplementation;

   };


   // Records the topics a component raises, leaving them to the component.
   class topic_listener :
      public ::particle
   {
   public:


      std::vector < raised_topic > m_topica;
      bool m_bTakesTheTopic = false;


      void handle_topic(::topic * ptopic, ::handler_context *) override
      {

         m_topica.push_back({ ptopic->m_atom.m_iId, ptopic->m_ppropertyset ? ptopic->m_ppropertyset->get_string("implementation").c_str() : "" });

         if (m_bTakesTheTopic)
         {

            ptopic->m_iTopicWord |= 1;

         }

      }


   };


   // A component that knows its implementations without looking for them and keeps its
   // choices in a store in memory. The libraries of all but the missing ones are here; its own
   // topic handling may be made to fail.
   class form_component :
      public ::aura::component
   {
   public:


      bool m_bHandlingThrows = false;
      int m_iRefreshes = 0;
      std::vector < std::string > m_straMissing;
      ::pointer < ::apex_test::memory_data_server > m_pserver = ::pointer < ::apex_test::memory_data_server >::adopt(new ::apex_test::memory_data_server());
      ::pointer < ::factory::factory > m_pfactoryHere = ::pointer < ::factory::factory >::adopt(new ::factory::factory());


      form_component() { set_server(m_pserver); }


      void find_local_implementations() override { m_iRefreshes++; }

      ::pointer < ::component_implementation > create_implementation(const ::scoped_string &) override { return {}; }

      ::factory::factory * implementation_factory(const ::string & strImplementation) override
      {

         for (auto & str : m_straMissing)
         {

            if (str == strImplementation.c_str())
            {

               return nullptr;

            }

         }

         return m_pfactoryHere;

      }

      // The rows are cut first: a row changed on another thread meanwhile still reads the store.
      long long finalize() override
      {

         auto iResult = ::aura::component::finalize();

         set_server(nullptr);

         return iResult;

      }

      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override
      {

         if (m_bHandlingThrows)
         {

            throw std::runtime_error("enable failed");

         }

         ::aura::component::handle_topic(ptopic, phandlercontext);

      }


   };


   class ComponentForm :
      public ::testing::Test
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::interaction_test::test_element > m_pparent;
      ::pointer < form_component > m_pcomponent = ::pointer < form_component >::adopt(new form_component());
      ::pointer < topic_listener > m_plistener = ::pointer < topic_listener >::adopt(new topic_listener());


      ComponentForm()
      {

         m_psystem->m_pfactoryProcess->add_factory_item < ::draw2d::brush, ::draw2d::brush >();
         m_psystem->m_pfactoryProcess->add_factory_item < ::draw2d::pen, ::draw2d::pen >();
         m_psystem->set_application(::pointer < ::platform::application >::adopt(new ::platform::application()));
         m_pparent = ::interaction_test::new_element();
         m_pparent->m_pcontext = m_psystem->m_pcontext;
         m_pcomponent->m_pcontext = m_psystem->m_pcontext;
         m_pcomponent->m_strName = "draw2d";
         m_pcomponent->m_strComponentPath = "draw2d";
         m_pcomponent->add_listener(m_plistener);

      }


      ~ComponentForm() override
      {

         if (m_pcomponent)
         {

            m_pcomponent->finalize();

         }

         ::interaction_test::release_tree(m_pparent);

         m_psystem->m_papplication.release();

         m_psystem->m_pcontext = nullptr;

      }


      void give_implementations(std::vector < const char * > straAll, std::vector < const char * > straEnabled)
      {

         for (auto psz : straAll)
         {

            m_pcomponent->m_straAllImplementations.add(psz);

            m_pcomponent->m_straFoundImplementations.add(psz);

         }

         for (auto psz : straEnabled)
         {

            m_pcomponent->m_pserver->m_mapValue[std::string("draw2d_") + psz] = std::string("\x01", 1);

         }

         m_pcomponent->update_enabled_implementations();

      }


      ::pointer_array < ::user::interaction > children()
      {

         ::pointer_array < ::user::interaction > interactiona;

         for (auto p = m_pparent->first_child(); ::is_set(p); p = m_pparent->next_sibling(p))
         {

            interactiona.add(dynamic_cast < ::user::interaction * >(p));

         }

         return interactiona;

      }


      ::user::check_box * check_box_of_row(int iRow)
      {

         return dynamic_cast < ::user::check_box * >(children()[iRow * 2].m_p);

      }


      static std::string text_of(::user::interaction * pinteraction)
      {

         ::string str;

         return pinteraction->get_text(str).c_str();

      }


      static void user_sets(::user::check_box * pcheckbox, ::user::enum_check echeck)
      {

         ::action_context actioncontext;

         actioncontext.m_uFlags = USER_CHANGE;

         pcheckbox->set_check(echeck, actioncontext);

      }


   };


} // namespace


// Without an available implementation the form has no row.
TEST_F(ComponentForm, AComponentWithoutImplementationsCreatesNothing)
{

   m_pcomponent->_001CreateForm(m_pparent);

   EXPECT_EQ(children().get_count(), 0);

   EXPECT_EQ(m_pcomponent->m_holdlist.m_holda.get_count(), 0);

}


// Rows in the list's order, a box and a label each; only the enabled one starts checked, and
// building raises nothing. Each label names its own implementation.
TEST_F(ComponentForm, RowsComeAsBoxAndLabelAndOnlyTheEnabledOneStartsChecked)
{

   give_implementations({ "gdiplus", "direct2d", "cairo" }, { "direct2d" });

   m_pcomponent->_001CreateForm(m_pparent);

   auto interactiona = children();

   ASSERT_EQ(interactiona.get_count(), 6);

   const char * const pszaLabel[] = { "Enable \"gdiplus\"", "Enable \"direct2d\"", "Enable \"cairo\"" };

   for (int iRow = 0; iRow < 3; iRow++)
   {

      auto pcheckbox = dynamic_cast < ::user::check_box * >(interactiona[iRow * 2].m_p);

      ASSERT_NE(pcheckbox, nullptr) << iRow;

      ASSERT_NE(dynamic_cast < ::user::still * >(interactiona[iRow * 2 + 1].m_p), nullptr) << iRow;

      EXPECT_EQ(pcheckbox->echeck() == ::user::e_check_checked, iRow == 1) << iRow;

      EXPECT_EQ(pcheckbox->m_pcontext, m_psystem->m_pcontext) << "made in the component's context";

      EXPECT_EQ(text_of(interactiona[iRow * 2 + 1]), pszaLabel[iRow]) << iRow;

   }

   EXPECT_TRUE(m_plistener->m_topica.empty());

}


// Each call builds the whole form again: another row and another hold per implementation.
TEST_F(ComponentForm, ASecondFormAddsAnotherSetOfRowsAndHolds)
{

   give_implementations({ "gdiplus", "direct2d" }, { "gdiplus" });

   m_pcomponent->_001CreateForm(m_pparent);

   m_pcomponent->_001CreateForm(m_pparent);

   ASSERT_EQ(children().get_count(), 8);

   EXPECT_EQ(m_pcomponent->m_holdlist.m_holda.get_count(), 4);

   EXPECT_EQ(check_box_of_row(2)->echeck(), ::user::e_check_checked);

   user_sets(check_box_of_row(3), ::user::e_check_checked);

   ASSERT_EQ(m_plistener->m_topica.size(), 1u);

   EXPECT_EQ(m_plistener->m_topica[0].m_strImplementation, "direct2d");

}


// Ticking raises one enable topic naming the row's implementation, which the component acts
// on; clearing raises the disable topic.
TEST_F(ComponentForm, TickingAndClearingABoxRaiseEnableAndDisableTopics)
{

   give_implementations({ "gdiplus", "direct2d", "cairo" }, { "direct2d" });

   m_pcomponent->_001CreateForm(m_pparent);

   user_sets(check_box_of_row(2), ::user::e_check_checked);

   ASSERT_EQ(m_plistener->m_topica.size(), 1u);

   EXPECT_EQ(m_plistener->m_topica[0].m_iId, 0x4000004D);

   EXPECT_EQ(m_plistener->m_topica[0].m_strImplementation, "cairo");

   EXPECT_TRUE(m_pcomponent->is_implementation_enabled("cairo"));

   user_sets(check_box_of_row(1), ::user::e_check_unchecked);

   ASSERT_EQ(m_plistener->m_topica.size(), 2u);

   EXPECT_EQ(m_plistener->m_topica[1].m_iId, 0x4000004E);

   EXPECT_EQ(m_plistener->m_topica[1].m_strImplementation, "direct2d");

   EXPECT_EQ(m_pcomponent->m_pserver->m_mapValue["draw2d_direct2d"], std::string("\0\0\0\0", 4)) << "the choice stored";

   m_pcomponent->update_enabled_implementations();

   EXPECT_FALSE(m_pcomponent->is_implementation_enabled("direct2d"));

   // A listener that takes the topic leaves the component's own handling out.
   m_plistener->m_bTakesTheTopic = true;

   user_sets(check_box_of_row(0), ::user::e_check_checked);

   ASSERT_EQ(m_plistener->m_topica.size(), 3u);

   EXPECT_FALSE(m_pcomponent->is_implementation_enabled("gdiplus"));

}


// When raising fails outside the listeners (an implementation whose library cannot be had, or
// the component's own handling throwing), the lists are refreshed and the box shows what the
// component says, whatever the user chose.
TEST_F(ComponentForm, AFailedRaiseSetsTheBoxBackToTheComponentsState)
{

   struct case_t { int iRow; ::user::enum_check echeckUser; ::user::enum_check echeckAfter; bool bHandlingThrows; };

   const case_t cases[] = { { 0, ::user::e_check_checked, ::user::e_check_unchecked, false }, { 1, ::user::e_check_unchecked, ::user::e_check_checked, true } };

   give_implementations({ "gdiplus", "direct2d" }, { "direct2d" });

   m_pcomponent->m_straMissing = { "gdiplus" };

   m_pcomponent->_001CreateForm(m_pparent);

   for (auto & c : cases)
   {

      m_pcomponent->m_bHandlingThrows = c.bHandlingThrows;

      auto iRefreshes = m_pcomponent->m_iRefreshes;

      user_sets(check_box_of_row(c.iRow), c.echeckUser);

      EXPECT_EQ(check_box_of_row(c.iRow)->echeck(), c.echeckAfter) << c.iRow;

      EXPECT_EQ(m_pcomponent->m_iRefreshes, iRefreshes + 1) << c.iRow;

   }

   // The restored value raised nothing more, and no choice was stored.
   EXPECT_EQ(m_plistener->m_topica.size(), 2u);

   EXPECT_TRUE(m_pcomponent->m_pserver->m_saves.empty());

   // The state is read again from the store, not from the lists as they were: changed there
   // meanwhile, it decides.
   m_pcomponent->m_pserver->m_mapValue.erase("draw2d_direct2d");

   user_sets(check_box_of_row(1), ::user::e_check_unchecked);

   EXPECT_EQ(check_box_of_row(1)->echeck(), ::user::e_check_unchecked) << "disabled in the store meanwhile";

   EXPECT_FALSE(m_pcomponent->is_implementation_enabled("direct2d"));

}


// Each row is held by one named hold, numbered on from the process's last hold; letting the
// holds go takes every row's function off its box.
TEST_F(ComponentForm, EachRowIsHeldAndReleasingTheHoldsDisconnectsTheRows)
{

   give_implementations({ "gdiplus", "direct2d" }, {});

   auto iCallbacks = ::pointer < ::user::check_box >::adopt(new ::user::check_box())->m_checkproperty.m_callbacksChanged.get_count();

   m_pcomponent->_001CreateForm(m_pparent);

   auto & holda = m_pcomponent->m_holdlist.m_holda;

   ASSERT_EQ(holda.get_count(), 2);

   EXPECT_EQ(std::string(holda[0].m_strName.c_str()), "hold signal function");

   EXPECT_EQ(holda[1].m_iNumber, holda[0].m_iNumber + 1);

   EXPECT_EQ(check_box_of_row(0)->m_checkproperty.m_callbacksChanged.get_count(), iCallbacks + 1);

   m_pcomponent->m_holdlist.release_holds();

   for (int iRow = 0; iRow < 2; iRow++)
   {

      EXPECT_EQ(check_box_of_row(iRow)->m_checkproperty.m_callbacksChanged.get_count(), iCallbacks) << iRow;

   }

   user_sets(check_box_of_row(0), ::user::e_check_checked);

   EXPECT_TRUE(m_plistener->m_topica.empty());

}


// A row's function kept past its component finds the component gone and does nothing (it held
// a plain pointer to freed memory).
TEST_F(ComponentForm, ARowFunctionOutlivingItsComponentDoesNothing)
{

   struct case_t { const char * pszEnd; bool bFinalize; };

   const case_t cases[] = { { "finalized, then let go", true }, { "let go without being finalized", false } };

   int iRow = 0;

   for (auto & c : cases)
   {

      if (!m_pcomponent)
      {

         m_pcomponent = ::pointer < form_component >::adopt(new form_component());

         m_pcomponent->m_pcontext = m_psystem->m_pcontext;

         m_pcomponent->m_strName = "draw2d";

         m_pcomponent->m_strComponentPath = "draw2d";

         m_pcomponent->add_listener(m_plistener);

      }

      give_implementations({ "gdiplus" }, {});

      m_pcomponent->_001CreateForm(m_pparent);

      auto pcheckbox = check_box_of_row(iRow++);

      auto & callbacks = pcheckbox->m_checkproperty.m_callbacksChanged;

      auto function = callbacks[callbacks.get_upper_bound()];

      if (c.bFinalize)
      {

         m_pcomponent->finalize();

         // The end of the component cuts its rows while it is still held.
         user_sets(pcheckbox, ::user::e_check_checked);

         EXPECT_TRUE(m_plistener->m_topica.empty()) << c.pszEnd;

      }

      m_pcomponent.release();

      ::data::property_change propertychange{};

      ::payload payloadChecked(::atom(::user::e_atom_check, ::user::e_check_checked));

      ::action_context actioncontext;

      actioncontext.m_uFlags = USER_CHANGE;

      propertychange.m_ppayload = &payloadChecked;

      propertychange.m_pactioncontext = &actioncontext;

      ::data::check_change change{ &pcheckbox->m_checkproperty, &propertychange };

      function(change);

      EXPECT_TRUE(m_plistener->m_topica.empty()) << c.pszEnd;

   }

}


// The box may change on another thread while the component ends: each call of the row's
// function runs whole before the end cuts the row, or finds the row cut.
TEST_F(ComponentForm, ARowCheckedOnAnotherThreadWhileItsComponentEndsRunsWholeOrNotAtAll)
{

   give_implementations({ "gdiplus" }, {});

   m_pcomponent->_001CreateForm(m_pparent);

   auto pcheckbox = check_box_of_row(0);

   auto & callbacks = pcheckbox->m_checkproperty.m_callbacksChanged;

   auto function = callbacks[callbacks.get_upper_bound()];

   std::atomic < int > iCalls{ 0 };

   std::atomic < bool > bEnded{ false };

   std::thread threadBox([&]
   {

      ::payload payloadChecked(::atom(::user::e_atom_check, ::user::e_check_checked));

      ::action_context actioncontext;

      actioncontext.m_uFlags = USER_CHANGE;

      ::data::property_change propertychange{};

      propertychange.m_ppayload = &payloadChecked;

      propertychange.m_pactioncontext = &actioncontext;

      ::data::check_change change{ &pcheckbox->m_checkproperty, &propertychange };

      for (int i = 0; i < 2000 && (!bEnded || i < 100); i++)
      {

         function(change);

         iCalls++;

      }

   });

   while (iCalls < 50)
   {

      std::this_thread::yield();

   }

   m_pcomponent->finalize();

   const auto iRaisedAtTheEnd = m_plistener->m_topica.size();

   bEnded = true;

   threadBox.join();

   EXPECT_GE(iRaisedAtTheEnd, 50u) << "the calls before the end raised their topics";

   EXPECT_EQ(m_plistener->m_topica.size(), iRaisedAtTheEnd) << "no call after the end raised one";

}


namespace
{


   std::string http_answer(const std::string & strStatus, const std::string & strBody)
   {

      return "HTTP/1.1 " + strStatus + "\r\nContent-Length: " + std::to_string(strBody.size()) + "\r\nConnection: close\r\n\r\n" + strBody;

   }


   // The text service on 127.0.0.1 over TLS, for "localhost" under a root the client may trust.
   class ComponentFormText :
      public ComponentForm
   {
   public:


      tls_test::key_certificate m_root{ "Vestrel Text Root", nullptr, nullptr };
      tls_test::key_certificate m_leaf{ "localhost", "DNS:localhost", &m_root };
      tls_test::tls_server m_server{ m_leaf, "" };
      tls_test::temporary_file m_fileRoot{ ".pem" };
      ::pointer < ::factory::factory > m_pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());
      ::pointer < ::http::context > m_phttp = ::pointer < ::http::context >::adopt(new ::http::context());
      ::pointer < ::platform::remote_text > m_premotetext = ::pointer < ::platform::remote_text >::adopt(new ::platform::remote_text());
      std::mutex m_mutex;
      std::vector < std::string > m_straRequest;
      std::string m_strStatus = "200 OK";
      // While set the server holds its answer back.
      std::atomic < bool > m_bHold = false;
      std::string m_strAnswer;


      ComponentFormText()
      {

         crypto_openssl_factory(m_pfactory);
         m_root.write_pem(m_fileRoot.m_path);
         m_phttp->m_pfactory = m_pfactory;
         m_phttp->initialize(m_psystem);
         m_server.m_functionAnswer = [this](const std::string & strRequest)
         {
            ::timer_test::poll_until([this]() { return !m_bHold.load(); });
            std::lock_guard lock(m_mutex);
            m_straRequest.push_back(strRequest.substr(0, strRequest.find("\r\n")));
            return http_answer(m_strStatus, m_strAnswer);
         };
         m_premotetext->initialize(m_psystem);
         m_premotetext->m_phttp = m_phttp;
         m_premotetext->m_bRemoteText = true;
         m_premotetext->m_strServiceUrl = m_server.url("localhost", "/api/text").c_str();
         m_pcomponent->m_premotetext = m_premotetext;

      }


      ~ComponentFormText() override
      {

         for (auto & ptask : m_pcomponent->m_taskaLabelText)
         {

            EXPECT_TRUE(::timer_test::poll_until([&]() { return !ptask->m_hThread && ptask->m_iThreadSerial == 0; }));

         }

         m_pcomponent->m_premotetext.release();

         m_premotetext->finalize();

         m_phttp->finalize();

      }


      void trust_root()
      {

         m_phttp->m_strCertificateAuthorityFile = m_fileRoot.text().c_str();

      }


      // The label after the row's fetch has ended.
      std::string fetched_label()
      {

         EXPECT_EQ(m_pcomponent->m_taskaLabelText.get_count(), 1);

         for (auto & ptask : m_pcomponent->m_taskaLabelText)
         {

            EXPECT_TRUE(::timer_test::poll_until([&]() { return !ptask->m_hThread && ptask->m_iThreadSerial == 0; }));

         }

         return text_of(children()[1]);

      }


      int requests()
      {

         std::lock_guard lock(m_mutex);

         return (int) m_straRequest.size();

      }


   };


} // namespace


// The label shows the service's text, fetched over verified HTTPS for the row's own
// implementation, cut to its first line; the text is kept and asked for once.
TEST_F(ComponentFormText, TheLabelShowsTheTextFetchedOverVerifiedHttps)
{

   trust_root();

   m_strAnswer = "Direct2D <b>drawing</b>\r\nsecond line";

   give_implementations({ "direct2d" }, {});

   m_bHold = true;

   m_pcomponent->_001CreateForm(m_pparent);

   EXPECT_EQ(text_of(children()[1]), "Enable \"direct2d\"") << "the form does not wait for the service";

   m_bHold = false;

   EXPECT_EQ(fetched_label(), "Enable \"Direct2D <b>drawing</b>\"");

   ASSERT_EQ(requests(), 1);

   EXPECT_EQ(m_straRequest[0], "GET /api/text?path=draw2d%2Fdirect2d&key=component_implementation_name HTTP/1.1");

   EXPECT_EQ(std::string(m_premotetext->get_remote_text("draw2d/direct2d", "component_implementation_name", "_std", "_std").c_str()), "Direct2D <b>drawing</b>");

   EXPECT_EQ(requests(), 1);

}


// An untrusted certificate, a plain-HTTP address or the switch off: the label keeps the name.
TEST_F(ComponentFormText, WithoutAVerifiedAnswerTheLabelKeepsTheName)
{

   struct case_t { const char * pszCase; bool bTrust; bool bPlainHttp; bool bSwitch; const char * pszStatus; std::string strAnswer; int iRequests; int iHandshakesFailed; };

   // Only the untrusted case's handshake fails; only the last two send a request.
   const case_t cases[] =
   {
      { "untrusted", false, false, true, "200 OK", "Direct2D", 0, 1 },
      { "plain http", true, true, true, "200 OK", "Direct2D", 0, 0 },
      { "switch off", true, false, false, "200 OK", "Direct2D", 0, 0 },
      { "not found", true, false, true, "404 Not Found", "Direct2D", 1, 0 },
      { "oversized", true, false, true, "200 OK", std::string(20'000, 'x'), 1, 0 },
   };

   for (auto & c : cases)
   {

      m_strStatus = c.pszStatus;

      m_strAnswer = c.strAnswer;

      ::interaction_test::release_tree(m_pparent);

      m_pparent = ::interaction_test::new_element();

      m_pparent->m_pcontext = m_psystem->m_pcontext;

      m_phttp->m_strCertificateAuthorityFile = c.bTrust ? m_fileRoot.text().c_str() : "";

      m_premotetext->m_bRemoteText = c.bSwitch;

      auto strUrl = m_server.url("localhost", "/api/text");

      m_premotetext->m_strServiceUrl = (c.bPlainHttp ? "http" + strUrl.substr(5) : strUrl).c_str();

      auto iRequests = requests();

      auto iHandshakesFailed = m_server.m_iHandshakesFailed.load();

      m_pcomponent->m_straAllImplementations.clear();

      m_pcomponent->m_straAllImplementations.add(c.pszCase);

      m_pcomponent->m_taskaLabelText.clear();

      m_pcomponent->_001CreateForm(m_pparent);

      EXPECT_EQ(fetched_label(), "Enable \"" + std::string(c.pszCase) + "\"") << c.pszCase;

      EXPECT_EQ(requests() - iRequests, c.iRequests) << c.pszCase;

      // The server sees the failed handshake on its own thread.
      ::timer_test::poll_until([&]() { return m_server.m_iHandshakesFailed.load() - iHandshakesFailed >= c.iHandshakesFailed; });

      EXPECT_EQ(m_server.m_iHandshakesFailed.load() - iHandshakesFailed, c.iHandshakesFailed) << c.pszCase;

   }

}


// What is kept of an answer: its first line, printable, trimmed, at most 256 bytes cut at a
// character's start.
TEST(RemoteText, AnAnswerIsKeptAsOneBoundedLineOfPrintableText)
{

   struct case_t { std::string strAnswer; std::string strText; };

   const std::string strLong(300, 'a');

   const std::string strAccented = std::string(255, 'a') + "\xC3\xA9" + "z";

   const case_t cases[] =
   {
      { "Direct2D", "Direct2D" },
      { "  two\x01\x1B[31m words \t", "two[31m words" },
      { "first\nsecond", "first" },
      { "first\r\nsecond", "first" },
      { strLong, std::string(256, 'a') },
      { strAccented, std::string(255, 'a') },
      { "", "" },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(std::string(::platform::remote_text::plain_text(c.strAnswer.c_str()).c_str()), c.strText) << c.strAnswer;

   }

}


// The check box binds "application://" ids to the properties of the application it was made
// in; an apex application keeps them through its thread.
TEST(ApplicationCheckBox, AnApexApplicationKeepsTheBoxesProperty)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());

   psystem->set_application(::pointer < ::platform::application >(papplication));

   {

      ::pointer < ::user::check_box > pcheckbox = ::user::new_check_box(psystem.get());

      pcheckbox->m_id = ::atom("application://flag");

      pcheckbox->send_message(::e_message_create);

      ASSERT_NE(pcheckbox->m_checkproperty.m_pcontainer, nullptr);

      EXPECT_EQ(pcheckbox->m_checkproperty.m_pcontainer, dynamic_cast < ::data::property_container * >(papplication.get()));

      pcheckbox->finalize();

   }

   psystem->m_papplication.release();

   psystem->m_pcontext = nullptr;

   papplication->finalize();

}
