#include "../file/file_test_support.h"
#include "../exception/thrown_test_support.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/factory.h"
#include "veru/factory/factory_item.h"
#include "veru/matter/matter.h"
#include "veru/stream/binary_stream.h"
#include "veru/stream/storable.h"
#include "veru/stream/stored_type_list.h"

#include <gtest/gtest.h>

#include <string>

using ::thrown_test::thrown_status;


namespace stream_test
{


   class stored_point :
      virtual public ::matter,
      public ::storable
   {
   public:

      int m_iX = 0;
      ::string m_strName;

      void write_to_stream(::binary_stream & stream) override
      {
         stream.write_int32(m_iX);
         stream.write_string(m_strName);
      }

      void read_from_stream(::binary_stream & stream) override
      {
         stream.read_int32(m_iX);
         stream.read_string(m_strName);
      }

   };


   // Storable, but no matter: a stream hands out matters only.
   class stored_particle :
      virtual public ::particle,
      public ::storable
   {
   public:

      void write_to_stream(::binary_stream &) override {}
      void read_from_stream(::binary_stream &) override {}

   };


   // Registered in the factory but never allowed for stored objects.
   class unlisted_point :
      public ::stream_test::stored_point
   {
   };


   // A stream whose factory map is a test factory instead of the process factory.
   class factory_stream :
      public ::binary_stream
   {
   public:

      ::pointer < ::factory::factory > m_pfactory;

      factory_stream(::file::file * pfile, ::factory::factory * pfactory) :
         ::binary_stream(pfile),
         m_pfactory(pfactory)
      {
      }

      ::factory::factory * factory_map() override { return m_pfactory.m_p; }

   };


   ::pointer < ::factory::factory > point_factory()
   {
      auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());
      pfactory->add_factory_item < ::stream_test::stored_point, ::stream_test::stored_point >();
      pfactory->add_factory_item < ::stream_test::unlisted_point, ::stream_test::unlisted_point >();
      pfactory->add_factory_item < ::stream_test::stored_particle, ::stream_test::stored_particle >();
      return pfactory;
   }




} // namespace stream_test


TEST(BinaryStreamObject, AllowedType_IsStoredAsItsNameAndBody_AndReadBack)
{

   ::stored_type_list::allow < ::stream_test::stored_point >();

   auto pfactory = ::stream_test::point_factory();

   ::memory_file file;

   ::stream_test::factory_stream stream(&file, pfactory.m_p);

   auto ppoint = ::pointer < ::stream_test::stored_point >::adopt(new ::stream_test::stored_point());

   ppoint->m_iX = 7;
   ppoint->m_strName = "p";

   stream.write_object(ppoint.m_p);

   std::string strExpected = std::string("\x00\x01\x00\x00\x19", 5) + "stream_test::stored_point" + std::string("\x07\x00\x00\x00\x01p", 6);

   EXPECT_EQ(contents_of(file), strExpected);

   file.seek_to_begin();

   auto pmatter = stream.read_object();

   auto pread = dynamic_cast < ::stream_test::stored_point * >(pmatter.m_p);

   ASSERT_NE(pread, nullptr);
   EXPECT_NE(pread, ppoint.m_p);
   EXPECT_EQ(pread->m_iX, 7);
   EXPECT_EQ(text_of(pread->m_strName), "p");
   EXPECT_TRUE(stream.is_good());

}


TEST(BinaryStreamObject, TypeNotAllowed_IsRefusedEvenWhenTheFactoryHasIt)
{

   auto pfactory = ::stream_test::point_factory();

   ::memory_file file;

   ::stream_test::factory_stream stream(&file, pfactory.m_p);

   stream.write_atom(::atom("stream_test::unlisted_point"));

   file.seek_to_begin();

   EXPECT_EQ(thrown_status([&] { stream.read_object(); }), -2);
   EXPECT_EQ(thrown_status([&] { stream.create_object("stream_test::unlisted_point"); }), -2);

}


TEST(BinaryStreamObject, AllowedTypeWithoutFactoryItem_Throws)
{

   ::stored_type_list::allow(::atom("stream_test::nowhere"));

   auto pfactory = ::stream_test::point_factory();

   ::memory_file file;

   ::stream_test::factory_stream stream(&file, pfactory.m_p);

   EXPECT_EQ(thrown_status([&] { stream.create_object("stream_test::nowhere"); }), -2);
   EXPECT_FALSE(stream.create_object("")) << "an empty name gives null";

}


TEST(BinaryStreamObject, ObjectThatCannotStoreItself_ThrowsInterfaceOnly)
{

   ::memory_file file;

   ::binary_stream stream(&file);

   ::memory_file fileOther;

   EXPECT_THROW(stream.write_object(&fileOther), ::interface_only);
   EXPECT_EQ(file.get_size(), 0) << "nothing is written for it";

}


TEST(BinaryStreamObject, NullObject_ReadsBackAsNull)
{

   ::memory_file file;

   ::binary_stream stream(&file);

   stream.write_object(nullptr);

   file.seek_to_begin();

   EXPECT_FALSE(stream.read_object());
   EXPECT_EQ(file.get_position(), file.get_size());

}


TEST(BinaryStreamObject, PayloadOfAnObject_WritesTheObject)
{

   ::stored_type_list::allow < ::stream_test::stored_point >();

   auto pfactory = ::stream_test::point_factory();

   ::memory_file file;

   ::stream_test::factory_stream stream(&file, pfactory.m_p);

   auto ppoint = ::pointer < ::stream_test::stored_point >::adopt(new ::stream_test::stored_point());

   ::payload payload(ppoint.m_p);

   ASSERT_EQ(payload.get_type(), e_payload_object);

   stream.write_payload(payload);

   file.seek_to_begin();

   int iKind = 0;

   stream.read_int32(iKind);

   EXPECT_EQ(iKind, e_payload_object);

   EXPECT_TRUE(dynamic_cast < ::stream_test::stored_point * >(stream.read_object().m_p));

}


TEST(BinaryStreamObject, AllowedTypeThatIsNoMatter_GivesNull)
{

   ::stored_type_list::allow < ::stream_test::stored_particle >();

   auto pfactory = ::stream_test::point_factory();

   ::memory_file file;

   ::stream_test::factory_stream stream(&file, pfactory.m_p);

   EXPECT_FALSE(stream.create_object("stream_test::stored_particle"));

   stream.write_atom(::atom("stream_test::stored_particle"));

   file.seek_to_begin();

   EXPECT_FALSE(stream.read_object());

}
