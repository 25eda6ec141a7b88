#include "../file/temporary_folder.h"

#include "veru/exception/exception.h"
#include "veru/file/file_context.h"
#include "veru/file/memory_file.h"
#include "veru/http/form.h"
#include "veru/payload/payload.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>


namespace
{


   std::string form_test_text(const ::string & str)
   {

      return std::string(str.c_str(), (std::size_t) str.length());

   }


   std::string form_test_file_bytes(const ::string & strPath)
   {

      std::ifstream stream(std::filesystem::u8path(strPath.c_str()), std::ios::binary);

      std::stringstream stringstream;

      stringstream << stream.rdbuf();

      return stringstream.str();

   }


   // A real file access whose upload folder lies in the test's own folder.
   class form_fixture :
      public ::testing::Test
   {
   public:


      temporary_folder m_folder{ "http_form_test_" };
      ::pointer < ::file_context > m_pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());
      ::http::form m_form;


      void SetUp() override
      {

         m_pfilecontext->m_pathUploadFolder = m_folder.path("upload");

      }


      void parse(const std::string & strContentType, const std::string & strBody, long long iContentLength = -1)
      {

         auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file(strBody.data(), (memsize) strBody.size()));

         m_form.parse_body(m_pfilecontext, pfile, ::string(strContentType.c_str()), iContentLength < 0 ? (long long) strBody.size() : iContentLength);

      }


      std::string post(const char * pszName)
      {

         auto pproperty = m_form.m_setPost.find_property(pszName);

         return pproperty ? form_test_text(pproperty->as_string()) : std::string("<none>");

      }


      std::string upload_bytes(const char * pszName)
      {

         auto pproperty = m_form.m_setPost.find_property(pszName);

         if (!pproperty || pproperty->get_type() != ::e_payload_property_set)
         {

            return "<none>";

         }

         return form_test_file_bytes(pproperty->held_property_set().get_string("tmp_name"));

      }


   };


   // An upload whose bytes cannot all be kept: its close fails, as on a full disk.
   class unclosable_upload_context :
      public ::file_context
   {
   public:

      class unclosable_file :
         public ::memory_file
      {
      public:
         long long close() override { throw ::exception(::error_io, "disk full"); }
      };

      ::pointer < ::file::file > create_upload_file(const ::scoped_string &) override
      {
         return ::pointer < ::file::file >::adopt(new unclosable_file());
      }

   };


   const char * const FORM_FIELD_BODY = "--XYZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n--XYZ--\r\n";


} // namespace


TEST_F(form_fixture, multipart_plain_field)
{

   parse("multipart/form-data; boundary=XYZ", FORM_FIELD_BODY);

   EXPECT_EQ(m_form.m_setPost.size(), 1);

   EXPECT_EQ(post("a"), "1");

}


TEST_F(form_fixture, multipart_file_part_writes_exactly_its_bytes)
{

   parse("multipart/form-data; boundary=XYZ",
      "--XYZ\r\nContent-Disposition: form-data; name=\"a\"; filename=\"dir\\sub\\f.txt\"\r\nContent-Type: text/plain; charset=x\r\n\r\nabc\r\n--XYZ--\r\n");

   auto pproperty = m_form.m_setPost.find_property("a");

   ASSERT_NE(pproperty, nullptr);

   ASSERT_EQ(pproperty->get_type(), ::e_payload_property_set);

   auto & set = pproperty->held_property_set();

   EXPECT_EQ(form_test_text(set.get_string("name")), "f.txt");
   EXPECT_EQ(form_test_text(set.get_string("content-type")), "text/plain");

   auto strPath = set.get_string("tmp_name");

   EXPECT_EQ(form_test_file_bytes(strPath), "abc");

   // The upload lies in the upload folder under a name the server made.
   EXPECT_EQ(std::string(strPath.c_str()).rfind(m_folder.path("upload").c_str(), 0), 0u) << strPath.c_str();

}


TEST_F(form_fixture, file_content_that_only_resembles_a_delimiter_is_kept)
{

   // "--XYZ" without the CR LF before it, a longer boundary, and a line of delimiter-like text.
   const std::string strContent = "x--XYZ y\r\n--XYZW\r\n--X\r\n\r\n";

   parse("multipart/form-data; boundary=XYZ",
      "--XYZ\r\nContent-Disposition: form-data; name=\"f\"; filename=\"a.bin\"\r\n\r\n" + strContent + "\r\n--XYZ\r\n"
      "Content-Disposition: form-data; name=\"g\"; filename=\"b.bin\"\r\n\r\n\r\n\r\n--XYZ--");

   EXPECT_EQ(upload_bytes("f"), strContent);

   EXPECT_EQ(upload_bytes("g"), "\r\n");

}


TEST_F(form_fixture, two_file_parts_each_get_their_own_bytes)
{

   parse("multipart/form-data; boundary=B",
      "--B\r\nContent-Disposition: form-data; name=\"one\"; filename=\"1.txt\"\r\nContent-Type: image/png\r\n\r\nfirst\r\n--B\r\n"
      "Content-Disposition: form-data; name=\"two\"; filename=\"2.txt\"\r\n\r\nsecond\r\n--B\r\n"
      "Content-Disposition: form-data; name=\"empty\"\r\n\r\n\r\n--B--\r\n");

   EXPECT_EQ(upload_bytes("one"), "first");
   ASSERT_NE(m_form.m_setPost.find_property("one"), nullptr);
   EXPECT_EQ(form_test_text(m_form.m_setPost.find_property("one")->held_property_set().get_string("content-type")), "image/png");
   EXPECT_EQ(upload_bytes("two"), "second");
   EXPECT_EQ(post("empty"), "");

}


TEST_F(form_fixture, field_lines_are_joined)
{

   // The last delimiter may end the body with neither "--" nor a line end.
   for (auto pszEnd : { "--XYZ--\r\n", "--XYZ" })
   {

      m_form.clear();

      parse("multipart/form-data; boundary=XYZ", std::string("--XYZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nx\r\ny\r\n") + pszEnd);

      EXPECT_EQ(post("a"), "xy") << pszEnd;

   }

}


TEST_F(form_fixture, content_types_and_limits)
{

   struct form_case { const char * pszContentType; std::string strBody; long long iLength; const char * pszName; const char * pszValue; };

   const form_case casea[] =
   {
      // Media types and their parameter names compare without case.
      { "Multipart/Form-Data; Boundary=XYZ", FORM_FIELD_BODY, -1, "a", "1" },
      { "MULTIPART/FORM-DATA; boundary=XYZ", FORM_FIELD_BODY, -1, "a", "1" },
      { "application/x-www-form-urlencoded", "a=1&b=2", -1, "a", "1" },
      { "multipart/form-data; boundary=XYZ", FORM_FIELD_BODY, 1073741825, "a", "<none>" },
      { "multipart/form-data; boundary=XYZ", FORM_FIELD_BODY, 1073741824, "a", "1" },
      { "multipart/form-data; boundary=\"XYZ\"", FORM_FIELD_BODY, -1, "a", "1" },
      { "multipart/form-data", FORM_FIELD_BODY, -1, "a", "<none>" },
      { "multipart/form-data; boundary", FORM_FIELD_BODY, -1, "a", "<none>" },
      { "application/x-www-form-urlencoded", "a=%zz&b=2", -1, "b", "<none>" },
      // A body that does not open with a delimiter line yields nothing.
      { "multipart/form-data; boundary=XYZ", std::string("\r\n") + FORM_FIELD_BODY, -1, "a", "<none>" },
      { "multipart/form-data; boundary=XYZ", "--XY\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n--XY--\r\n", -1, "a", "<none>" },
      { "multipart/form-data; boundary=XYZ", std::string("\n") + FORM_FIELD_BODY, -1, "a", "<none>" },
      // A parameter without a value is no file name: the part stays a field.
      { "multipart/form-data; boundary=XYZ", "--XYZ\r\nContent-Disposition: form-data; name=\"a\"; filename\r\n\r\n1\r\n--XYZ--\r\n", -1, "a", "1" },
      // Only the filename parameter names a file.
      { "multipart/form-data; boundary=XYZ", "--XYZ\r\nContent-Disposition: form-data; size=\"3\"; name=\"a\"\r\n\r\n1\r\n--XYZ--\r\n", -1, "a", "1" },
   };

   for (auto & c : casea)
   {

      m_form.clear();

      parse(c.pszContentType, c.strBody, c.iLength);

      EXPECT_EQ(post(c.pszName), c.pszValue) << c.pszContentType << " " << c.iLength;

   }

   // A body past the limit under a smaller declared length: its pages beyond the field are
   // never written, so they cost nothing.
   constexpr memsize iOverLimit = 1073741825;

   std::unique_ptr < char[] > pBody(new char[(size_t) iOverLimit]);

   ::memcpy(pBody.get(), FORM_FIELD_BODY, ::strlen(FORM_FIELD_BODY));

   for (long long iDeclared : { 0LL, (long long) ::strlen(FORM_FIELD_BODY), -1LL })
   {

      m_form.clear();

      auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file(pBody.get(), iOverLimit));

      m_form.parse_body(m_pfilecontext, pfile, "multipart/form-data; boundary=XYZ", iDeclared);

      EXPECT_EQ(post("a"), "<none>") << "declared " << iDeclared;

   }

}


TEST_F(form_fixture, upload_names_never_become_paths)
{

   for (auto pszName : { "..", "a..b", "c:x", "", "." })
   {

      EXPECT_THROW(m_pfilecontext->create_upload_file(pszName), ::exception) << pszName;

   }

   EXPECT_THROW(m_pfilecontext->create_upload_file(::string("a\0b", 3)), ::exception);

   // A file name the form cannot store ends the parse without an entry. The upload folder
   // lies two folders deep, so a name that climbed out would still land in the test's own
   // folder, where no file may appear.
   m_pfilecontext->m_pathUploadFolder = m_folder.path("inner/upload");

   parse("multipart/form-data; boundary=B",
      "--B\r\nContent-Disposition: form-data; name=\"f\"; filename=\"../..\"\r\n\r\nx\r\n--B--\r\n");

   EXPECT_EQ(m_form.m_setPost.find_property("f"), nullptr);

   // Nor does an upload whose bytes could not all be kept get one: the parse raises.
   m_pfilecontext = ::pointer < ::file_context >::adopt(new unclosable_upload_context());

   EXPECT_THROW(parse("multipart/form-data; boundary=B", "--B\r\nContent-Disposition: form-data; name=\"g\"; filename=\"g.txt\"\r\n\r\nx\r\n--B--\r\n"), ::exception);

   EXPECT_EQ(m_form.m_setPost.find_property("g"), nullptr);

   for (const auto & entry : std::filesystem::recursive_directory_iterator(m_folder.m_path))
   {

      EXPECT_FALSE(entry.is_regular_file()) << entry.path();

   }

}


TEST_F(form_fixture, clear_empties_every_set)
{

   parse("multipart/form-data; boundary=XYZ", FORM_FIELD_BODY);

   m_form.m_setGet.set_property("g", 1);

   m_form.m_setRequest.set_property("r", 1);

   m_form.clear();

   EXPECT_EQ(m_form.m_setGet.size() + m_form.m_setPost.size() + m_form.m_setRequest.size(), 0);

   EXPECT_EQ(m_form.m_strBoundary.length(), 0);

}
