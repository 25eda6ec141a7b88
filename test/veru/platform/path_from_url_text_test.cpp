#include "loopback_http_server.h"
#include "system_test_support.h"
#include "veru/factory/factory.h"
#include "veru/file/path.h"
#include "veru/file/path_system.h"
#include "veru/http/context.h"
#include "veru/platform/http.h"

#include <gtest/gtest.h>

#include <string>


TEST(PathFromUrlText, TheTextAtTheAddressBecomesAPathAndAnErrorAnswerGivesNone)
{

   loopback_test::loopback_http_server server;

   server.m_mapAnswer["/where"] = { 200, "", "D:\\data\\x.txt" };

   server.m_mapAnswer["/gone"] = { 404, "", "D:\\not\\this.txt" };

   server.start();

   auto psystem = ::system_test::new_system_with_file_services();

   psystem->m_pfactoryProcess->add_factory_item < ::http::context, ::platform::http >();

   auto ppathsystem = psystem->m_ppathsystem;

   auto path = ppathsystem->path_from_url_text(::file::path((server.base_url() + "/where").c_str()));

   EXPECT_STREQ(path.c_str(), "D:/data/x.txt") << "read as a path: normalised";

   EXPECT_TRUE(ppathsystem->path_from_url_text(::file::path((server.base_url() + "/gone").c_str())).is_empty());

   ASSERT_EQ(server.request_count(), 2);

   EXPECT_EQ(server.request_line(0).rfind("GET /where ", 0), 0u) << server.request_line(0);

}
