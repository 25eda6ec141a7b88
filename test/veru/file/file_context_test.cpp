#include "../string_array/string_array_test_support.h"
#include "temporary_folder.h"

#include "veru/file/file_context.h"
#include "veru/payload/payload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if !defined(_WIN32)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif


using string_array_test::texts_of;


namespace
{


   // Records which paths reach the network spot, then answers as the base does.
   class recording_file_context :
      public ::file_context
   {
   public:


      std::vector < std::string > m_straNetwork;


      ::string_array network_lines(const ::file::path & path) override
      {

         m_straNetwork.push_back(path.c_str());

         return ::file_context::network_lines(path);

      }


   };


} // namespace


TEST(FileContext, LocalFileLinesComeWithoutTheirEndings)
{

   struct case_t { const char * pszBytes; std::vector < std::string > straLines; };

   const case_t cases[] =
   {
      { "a\r\nb\nc", { "a", "b", "c" } },
      { "one\n\ntwo\r\n", { "one", "", "two" } },
      { "solo", { "solo" } },
      { "cr\r", { "cr" } },
      { "", {} },
   };

   temporary_folder folder("file_context_test_");

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   for (const auto & c : cases)
   {

      folder.write("lines.txt", c.pszBytes);

      EXPECT_EQ(texts_of(pfilecontext->lines(::payload(folder.path("lines.txt")))), c.straLines) << c.pszBytes;

   }

   folder.write("lines.txt", "x\ny");

   EXPECT_EQ(texts_of(pfilecontext->lines(::payload(::string(folder.path("lines.txt"))))), (std::vector < std::string >{ "x", "y" })) << "a text payload";

   EXPECT_TRUE(pfilecontext->lines(::payload(folder.path("missing.txt"))).is_empty());

}


TEST(FileContext, HttpAndHttpsPathsGoToTheNetworkSpotAndAnswerNothing)
{

   auto pfilecontext = ::pointer < recording_file_context >::adopt(new recording_file_context());

   const char * pszaUrl[] = { "https://127.0.0.1:9/component_implementations?component_path=x", "HTTP://127.0.0.1:9/list.txt" };

   for (auto pszUrl : pszaUrl)
   {

      EXPECT_TRUE(pfilecontext->lines(::payload(::file::path(pszUrl))).is_empty()) << pszUrl;

   }

   EXPECT_EQ(pfilecontext->m_straNetwork, (std::vector < std::string >{ pszaUrl[0], pszaUrl[1] }));

}


#if !defined(_WIN32)


TEST(FileContext, NetworkPathsMakeNoConnection)
{

   int iListener = ::socket(AF_INET, SOCK_STREAM, 0);

   ASSERT_GE(iListener, 0);

   sockaddr_in address{};

   address.sin_family = AF_INET;

   address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

   socklen_t iAddressLength = sizeof(address);

   ASSERT_EQ(::bind(iListener, (sockaddr *) &address, sizeof(address)), 0);

   ASSERT_EQ(::listen(iListener, 4), 0);

   ASSERT_EQ(::getsockname(iListener, (sockaddr *) &address, &iAddressLength), 0);

   auto strPort = std::to_string(ntohs(address.sin_port));

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   for (auto pszScheme : { "https", "http" })
   {

      auto strUrl = std::string(pszScheme) + "://127.0.0.1:" + strPort + "/component_implementations?component_path=x";

      EXPECT_TRUE(pfilecontext->lines(::payload(::file::path(strUrl.c_str()))).is_empty()) << strUrl;

   }

   // A connect to the loopback listener completes before connect returns: any attempt would be queued now.
   pollfd pollfdListener{ iListener, POLLIN, 0 };

   EXPECT_EQ(::poll(&pollfdListener, 1, 0), 0);

   ::close(iListener);

}


#endif
