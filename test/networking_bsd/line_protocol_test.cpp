#include "socket_test_support.h"


namespace
{


   using string_vector = std::vector < std::string >;


   // The lines that the blocks give, each block handed over as one read.
   string_vector lines_of(networking_test::recording_socket * psocket, const string_vector & straBlock)
   {

      for (auto & strBlock : straBlock)
      {

         std::string strRead = strBlock + '\0';

         psocket->OnRawData(strRead.data(), (::memsize) strBlock.size());

      }

      return psocket->m_straLine;

   }


   ::pointer < networking_test::recording_socket > new_line_socket(::particle * pparticleOwner)
   {

      auto psocket = networking_test::new_recording_socket(pparticleOwner);

      psocket->SetLineProtocol(true);

      return psocket;

   }


} // namespace


TEST(LineProtocol, LinesEndAtCrOrLfAndAPairIsOneEnd)
{

   networking_test::network_system system;

   struct case_t { string_vector m_straBlock; string_vector m_straLine; };

   const case_t casea[] =
   {
      { { "A\r", "\nB\n" }, { "A", "B" } },
      { { "A\n\nB\n" }, { "A", "", "B" } },
      { { "abc", "def\n" }, { "abcdef" } },
      { { "A\r\nB\n\rC\r" }, { "A", "B", "C" } },
      { { "A\r", "B\n" }, { "A", "B" } },
      { { "A\r", "X", "\nB\n" }, { "A", "X", "B" } },
      { { "\n" }, { "" } },
      { { "A\nB" }, { "A" } },
      { { "A\r\r\n" }, { "A", "" } },
      { { std::string("a\0b\n", 4) }, { std::string("a\0b", 3) } },
   };

   for (auto & c : casea)
   {

      auto psocket = new_line_socket(system.m_psystem);

      EXPECT_EQ(lines_of(psocket, c.m_straBlock), c.m_straLine) << "first block \"" << c.m_straBlock[0] << "\"";

      EXPECT_TRUE(psocket->m_strData.empty());

   }

}


TEST(LineProtocol, ACarriageReturnWithoutItsLineFeedIsNoted)
{

   networking_test::network_system system;

   struct case_t { string_vector m_straBlock; bool m_bBare; };

   const case_t casea[] =
   {
      { { "A\r\nB\n" }, false },
      { { "A\r", "\nB\n" }, false },
      { { "A\rB\n" }, true },
      { { "A\r", "B\n" }, true },
   };

   for (auto & c : casea)
   {

      auto psocket = new_line_socket(system.m_psystem);

      EXPECT_TRUE(psocket->engine_socket()->LineProtocol());

      lines_of(psocket, c.m_straBlock);

      EXPECT_EQ(psocket->engine_socket()->BareCarriageReturnSeen(), c.m_bBare) << "first block \"" << c.m_straBlock[0] << "\"";

   }

}


TEST(LineProtocol, WithTheLineProtocolOffEveryBlockIsData)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   lines_of(psocket, { "A\r\n", "B" });

   EXPECT_TRUE(psocket->m_straLine.empty());

   EXPECT_EQ(psocket->m_strData, "A\r\nB");

}


TEST(LineProtocol, ALineThatTurnsTheProtocolOffSendsTheRestAsData)
{

   networking_test::network_system system;

   auto psocket = new_line_socket(system.m_psystem);

   psocket->m_functionOnLine = [](networking_test::recording_socket * p, const std::string &) { p->SetLineProtocol(false); };

   EXPECT_EQ(lines_of(psocket, { "H1\r\nH2\r\nBODY" }), string_vector{ "H1" });

   EXPECT_EQ(psocket->m_strData, "H2\r\nBODY") << "the rest of the block, in one piece";

   lines_of(psocket, { "more\n" });

   EXPECT_EQ(psocket->m_strData, "H2\r\nBODYmore\n");

}


TEST(LineProtocol, TheSecondHalfOfALineEndReadAfterTheProtocolTurnedOffIsNoData)
{

   networking_test::network_system system;

   struct case_t { string_vector m_straBlock; std::string m_strData; };

   const case_t casea[] =
   {
      { { "H\r", "\nBODY" }, "BODY" },
      { { "H\n", "\rBODY" }, "BODY" },
      { { "H\r", "\rBODY" }, "\rBODY" },
      { { "H\r\n", "\nBODY" }, "\nBODY" },
      { { "H\r", "", "\nBODY" }, "BODY" },
   };

   for (auto & c : casea)
   {

      auto psocket = new_line_socket(system.m_psystem);

      psocket->m_functionOnLine = [](networking_test::recording_socket * p, const std::string &) { p->SetLineProtocol(false); };

      lines_of(psocket, c.m_straBlock);

      EXPECT_EQ(psocket->m_strData, c.m_strData) << c.m_straBlock.size() << " blocks";

   }

}


TEST(LineProtocol, ALineThatClosesTheSocketStopsTheBlock)
{

   networking_test::network_system system;

   auto psocket = new_line_socket(system.m_psystem);

   psocket->m_functionOnLine = [](networking_test::recording_socket * p, const std::string &) { p->SetCloseAndDelete(true); };

   EXPECT_EQ(lines_of(psocket, { "A\nB\nC" }), string_vector{ "A" });

   EXPECT_TRUE(psocket->m_strData.empty());

}


// A peer that never ends a line must not fill the memory.
TEST(LineProtocol, ALineLongerThan64KibClosesTheConnection)
{

   networking_test::network_system system;

   auto psocketLong = new_line_socket(system.m_psystem);

   EXPECT_EQ(lines_of(psocketLong, { std::string(65536, 'x') + "\n" }).size(), 1u);

   EXPECT_EQ(psocketLong->m_straLine[0].size(), 65536u);

   EXPECT_FALSE(psocketLong->IsCloseAndDelete());

   auto psocketTooLong = new_line_socket(system.m_psystem);

   system.m_tracer.m_linea.clear();

   EXPECT_TRUE(lines_of(psocketTooLong, { std::string(40000, 'x'), std::string(25537, 'x'), "\nnext\n" }).empty());

   EXPECT_TRUE(psocketTooLong->IsCloseAndDelete());

   EXPECT_EQ(system.m_tracer.count_containing("OnRawData: a line longer than 65536 bytes"), 1);

}


TEST(LineProtocol, LinesArriveThroughRealReads)
{

   networking_test::socket_fixture f;

   auto uPort = f.listen("127.0.0.1", true);

   ASSERT_NE(uPort, 0);

   networking_test::loopback_client client(uPort);

   ASSERT_TRUE(client.m_bConnected);

   f.m_plistener->OnRead();

   ASSERT_EQ(f.m_plistener->m_socketa.size(), 1u);

   auto paccepted = f.m_plistener->m_socketa[0];

   paccepted->SetLineProtocol(true);

   client.send_text("A\r");

   paccepted->OnRead();

   client.send_text("\nB\n");

   paccepted->OnRead();

   EXPECT_EQ(paccepted->m_straLine, (string_vector{ "A", "B" }));

   ::closesocket(client.m_socket);

   client.m_socket = INVALID_SOCKET;

   paccepted->OnRead();

   EXPECT_TRUE(paccepted->IsCloseAndDelete()) << "the peer ended the connection";

   EXPECT_TRUE(paccepted->is_lost());

}
