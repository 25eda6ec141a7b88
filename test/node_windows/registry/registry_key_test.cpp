#if defined(_WIN32)

#include "veru_windows_common/registry/registry_key.h"
#include "registry_scratch.h"
#include "veru/atom/atom.h"
#include "veru/exception/exception.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/payload/payload_kind.h"
#include "veru/string_array/string_array.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>


namespace
{


   // A key of the test's own under HKCU\Software, deleted with its values at the end.
   class registry_test_key
   {
   public:


      std::string m_strPath;


      registry_test_key() :
         m_strPath("Software\\vestrel_registry_test_" + std::to_string(::veru::time::now_in_nanoseconds()))
      {
      }

      ~registry_test_key()
      {

         ::RegDeleteTreeW(HKEY_CURRENT_USER, std::wstring(m_strPath.begin(), m_strPath.end()).c_str());

         ::RegDeleteKeyW(HKEY_CURRENT_USER, std::wstring(m_strPath.begin(), m_strPath.end()).c_str());

      }


   };


} // namespace


TEST(RegistryKey, ReadsTheTypesItConvertsAndRefusesTheOthers)
{

   registry_test_key testkey;

   ::veru_windows::registry::key key(HKEY_CURRENT_USER, testkey.m_strPath.c_str(), true);

   ASSERT_NE(key.m_hkey, nullptr);
   EXPECT_EQ(key.m_hkeyParent, HKEY_CURRENT_USER);
   EXPECT_STREQ(key.m_strPath.c_str(), testkey.m_strPath.c_str());

   key.set_dword("number", 7);
   key.set_string("text", "abc", REG_SZ);
   key.set_string("expand", "%TEMP%\\x", REG_EXPAND_SZ);
   key.set_string("", "default", REG_SZ);

   unsigned char bytes[] = { 0, 1, 2 };

   key.set_value(bytes, "binary", REG_BINARY, sizeof(bytes));

   unsigned int uType = 0;
   unsigned int uSize = 0;

   ASSERT_TRUE(key.query_value(nullptr, "text", uType, uSize));
   EXPECT_EQ(uType, (unsigned int) REG_SZ);
   // Six bytes: the text without a terminating NUL.
   EXPECT_EQ(uSize, 6u);

   ::string str("kept");

   EXPECT_FALSE(key.get_string("number", str));
   EXPECT_STREQ(str.c_str(), "kept");

   EXPECT_TRUE(key.get_string("text", str));
   EXPECT_STREQ(str.c_str(), "abc");

   EXPECT_TRUE(key.get_string("expand", str));
   EXPECT_STREQ(str.c_str(), "%TEMP%\\x");

   EXPECT_TRUE(key.get_string("", str));
   EXPECT_STREQ(str.c_str(), "default");

   unsigned int u = 0;

   EXPECT_TRUE(key.get_dword("number", u));
   EXPECT_EQ(u, 7u);
   EXPECT_FALSE(key.get_dword("text", u));

   auto payloadNumber = key.get_payload("number");
   EXPECT_EQ(payloadNumber.m_etype, ::e_payload_uint32);
   EXPECT_EQ(payloadNumber.as_int64(), 7);

   auto payloadText = key.get_payload("text");
   EXPECT_EQ(payloadText.m_etype, ::e_payload_string);
   EXPECT_STREQ(payloadText.as_string().c_str(), "abc");

   auto payloadMissing = key.get_payload("missing");
   EXPECT_EQ(payloadMissing.m_etype, ::e_payload_bool);
   EXPECT_FALSE(payloadMissing.m_b) << "the false payload";

   auto payloadExpand = key.get_payload("expand");
   EXPECT_EQ(payloadExpand.m_etype, ::e_payload_atom);
   EXPECT_EQ(payloadExpand.as_atom().m_etype, 15);
   EXPECT_EQ(payloadExpand.as_atom().m_iId, (long long) 0xFFFFFFFF8000001Bull);

   auto payloadBinary = key.get_payload("binary");
   ASSERT_EQ(payloadBinary.m_etype, ::e_payload_memory);
   ASSERT_EQ(payloadBinary.m_pmemory->size(), 3);
   EXPECT_EQ(payloadBinary.m_pmemory->data()[2], 2);

   key.delete_value("text");
   EXPECT_FALSE(key.get_string("text", str));
   EXPECT_THROW(key.delete_value("text"), ::exception);
   EXPECT_FALSE(key.delete_value_if_found("text")) << "a value not there";
   EXPECT_TRUE(key.delete_value_if_found("expand"));
   EXPECT_FALSE(key.get_payload("expand").m_etype == ::e_payload_atom);
   ::veru_windows::registry::key keyClosed;
   EXPECT_THROW(keyClosed.delete_value_if_found("text"), ::exception) << "a key without a handle";

   ::string_array stra;

   stra.add("earlier");

   key.sub_key_names(stra);
   ASSERT_EQ(stra.size(), 1) << "no sub-keys: the array as it was";
   EXPECT_STREQ(stra[0].c_str(), "earlier");

   ::veru_windows::registry::key keyChild(HKEY_CURRENT_USER, (testkey.m_strPath + "\\child").c_str(), true);

   key.sub_key_names(stra);
   ASSERT_EQ(stra.size(), 2);
   EXPECT_STREQ(stra[1].c_str(), "child") << "appended";

}


TEST(RegistryKey, AMissingKeyOpenedWithoutCreateStaysClosed)
{

   registry_test_key testkey;

   ::veru_windows::registry::key key(HKEY_CURRENT_USER, testkey.m_strPath.c_str(), false);

   EXPECT_EQ(key.m_hkey, nullptr);
   EXPECT_EQ(key.m_hkeyParent, nullptr);

   unsigned int u = 5;

   EXPECT_FALSE(key.get_dword("x", u));
   EXPECT_EQ(u, 5u);
   EXPECT_THROW(key.set_dword("x", 1), ::exception);

}

TEST(RegistryKey, TextsStoredWithoutANulAreReadUpToTheirStoredSize)
{

   registry_test_key testkey;

   std::wstring wstrPath(testkey.m_strPath.begin(), testkey.m_strPath.end());

   // Four units followed by more text that is not part of the value.
   const wchar_t wszText[] = L"wxyz and beyond";

   registry_test::store_value(HKEY_CURRENT_USER, wstrPath.c_str(), L"unterminated", REG_SZ, wszText, 8);

   ::veru_windows::registry::key key(HKEY_CURRENT_USER, testkey.m_strPath.c_str(), false);

   unsigned int uType = 0;
   unsigned int uSize = 0;

   ASSERT_TRUE(key.query_value(nullptr, "unterminated", uType, uSize));
   ASSERT_EQ(uSize, 8u) << "stored without a NUL";

   ::string str;

   EXPECT_TRUE(key.get_string("unterminated", str));
   EXPECT_STREQ(str.c_str(), "wxyz");

   auto payload = key.get_payload("unterminated");
   ASSERT_EQ(payload.m_etype, ::e_payload_string);
   EXPECT_STREQ(payload.as_string().c_str(), "wxyz");

   // An odd size is read whole: the text is not refused for its half unit.
   registry_test::store_value(HKEY_CURRENT_USER, wstrPath.c_str(), L"odd", REG_SZ, wszText, 7);
   EXPECT_TRUE(key.get_string("odd", str));
   EXPECT_EQ(std::string(str.c_str()).substr(0, 3), "wxy");

   key.set_string("empty", "", REG_SZ);
   ASSERT_TRUE(key.query_value(nullptr, "empty", uType, uSize));
   EXPECT_EQ(uSize, 0u);
   str = "kept";
   EXPECT_TRUE(key.get_string("empty", str));
   EXPECT_STREQ(str.c_str(), "");

}


// Another writer may lengthen the value between the size query and the read.
TEST(RegistryKey, AStringReadWhileTheValueGrowsIsWholeOrRefused)
{

   registry_test_key testkey;

   ::veru_windows::registry::key key(HKEY_CURRENT_USER, testkey.m_strPath.c_str(), true);

   ASSERT_NE(key.m_hkey, nullptr);

   const std::wstring wstrShort = L"s";

   const std::wstring wstrLong(4000, L'l');

   std::atomic < bool > bStop{ false };

   std::thread thread([&]()
   {

      HKEY hkey = nullptr;

      ::RegOpenKeyW(HKEY_CURRENT_USER, std::wstring(testkey.m_strPath.begin(), testkey.m_strPath.end()).c_str(), &hkey);

      for (bool bLong = true; !bStop; bLong = !bLong)
      {

         auto & wstr = bLong ? wstrLong : wstrShort;

         ::RegSetValueExW(hkey, L"growing", 0, REG_SZ, (const BYTE *) wstr.c_str(), (DWORD) ((wstr.size() + 1) * sizeof(wchar_t)));

      }

      ::RegCloseKey(hkey);

   });

   int iWhole = 0;

   int iWrong = 0;

   for (int i = 0; i < 1000000 && (i < 3000 || iWhole == 0); i++)
   {

      ::string str("kept");

      if (!key.get_string("growing", str))
      {

         iWrong += std::string(str.c_str()) == "kept" ? 0 : 1;

         continue;

      }

      const std::string strRead(str.c_str());

      if (strRead == "s" || strRead == std::string(4000, 'l'))
      {

         iWhole++;

      }
      else
      {

         iWrong++;

      }

   }

   bStop = true;

   thread.join();

   EXPECT_EQ(iWrong, 0) << "a read answers one whole value, or false with the text untouched";

   EXPECT_GT(iWhole, 0);

}


TEST(RegistryKey, OpeningAnotherKeyClosesTheFormerHandle)
{

   registry_test_key testkey;

   ::veru_windows::registry::key key(HKEY_CURRENT_USER, testkey.m_strPath.c_str(), true);

   auto hkeyFormer = key.m_hkey;

   ASSERT_NE(hkeyFormer, nullptr);

   // Opened relative to the key itself: the new handle comes before the old one goes.
   ASSERT_TRUE(key.open(key.m_hkey, "child", true));

   EXPECT_NE(key.m_hkey, hkeyFormer);

   EXPECT_STREQ(key.m_strPath.c_str(), "child");

   DWORD dwSubKeys = 0;

   EXPECT_EQ(::RegQueryInfoKeyW(hkeyFormer, nullptr, nullptr, nullptr, &dwSubKeys, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE) << "the former handle was closed";

   auto hkeyChild = key.m_hkey;

   EXPECT_FALSE(key.open(HKEY_CURRENT_USER, (testkey.m_strPath + "\\missing").c_str(), false));

   EXPECT_EQ(key.m_hkey, nullptr);

   EXPECT_EQ(::RegQueryInfoKeyW(hkeyChild, nullptr, nullptr, nullptr, &dwSubKeys, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE) << "a failed open leaks nothing either";

   HKEY hkeyDestroyed = nullptr;

   {

      ::veru_windows::registry::key keyScoped(HKEY_CURRENT_USER, testkey.m_strPath.c_str(), false);

      hkeyDestroyed = keyScoped.m_hkey;

   }

   ASSERT_NE(hkeyDestroyed, nullptr);

   EXPECT_EQ(::RegQueryInfoKeyW(hkeyDestroyed, nullptr, nullptr, nullptr, &dwSubKeys, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE) << "the key object's end closes its handle";

}

#endif
