#include "../file/file_test_support.h"
#include "../exception/thrown_test_support.h"

#include "veru/exception/exception.h"
#include "veru/platform/application.h"
#include "veru/stream/binary_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::thrown_test::thrown_status;


namespace
{


   std::string stream_hex_bytes(const std::string & str)
   {
      static const char * s_pszDigit = "0123456789ABCDEF";
      std::string strHex;
      for (unsigned char uch : str)
      {
         if (!strHex.empty())
         {
            strHex += ' ';
         }
         strHex += s_pszDigit[uch >> 4];
         strHex += s_pszDigit[uch & 15];
      }
      return strHex;
   }


   // Runs the writer on a fresh memory file and answers the bytes it wrote.
   template < typename WRITER >
   std::string written_by(WRITER writer)
   {
      ::memory_file file;
      {
         ::binary_stream stream(&file);
         writer(stream);
      }
      return contents_of(file);
   }




} // namespace


TEST(BinaryStream, Construction_IsGoodWithNoCount)
{

   ::memory_file file;

   file.set_flag(0x400000);

   ::binary_stream stream(&file);

   EXPECT_TRUE(stream.is_good());
   EXPECT_FALSE(stream.is_failed());
   EXPECT_FALSE(stream.has_flag(e_stream_state_bit_2));
   EXPECT_EQ(stream.m_iLastCount, 0);
   EXPECT_TRUE(stream.is_reserved_word_zero());
   EXPECT_TRUE(stream.has_flag(0x400000)) << "the file's bit 0x400000 is copied";
   EXPECT_EQ(stream.options().get_type(), e_payload_new);

   // The stream takes the context of the file it is made over.
   ::platform::application application;

   ::memory_file fileInContext;

   fileInContext.m_pcontext = &application;

   ::binary_stream streamInContext(&fileInContext);

   EXPECT_EQ(streamInContext.m_pcontext, &application);

}


TEST(BinaryStream, SizePrefix_TakesOneThreeOrElevenBytes_AndReadsBack)
{

   struct prefix_case { memsize iLength; std::string strPrefixHex; };

   const prefix_case a[] =
   {
      { 0, "00" },
      { 1, "01" },
      { 254, "FE" },
      { 255, "FF FF 00" },
      { 65534, "FF FE FF" },
      { 65535, "FF FF FF FF FF 00 00 00 00 00 00" },
      { 70000, "FF FF FF 70 11 01 00 00 00 00 00" },
   };

   for (auto & c : a)
   {

      std::string strText((size_t) c.iLength, 'x');

      ::memory_file file;

      ::binary_stream stream(&file);

      stream.write_string(::string(strText.c_str()));

      std::string strBytes = contents_of(file);

      size_t iPrefix = strBytes.size() - (size_t) c.iLength;

      EXPECT_EQ(stream_hex_bytes(strBytes.substr(0, iPrefix)), c.strPrefixHex) << "length " << c.iLength;

      file.seek_to_begin();

      ::string strRead("old");

      stream.read_string(strRead);

      EXPECT_EQ(text_of(strRead), strText) << "length " << c.iLength;
      EXPECT_TRUE(stream.is_good()) << "length " << c.iLength;

   }

}


TEST(BinaryStream, ReadString_ZeroPrefixClearsTheDestination)
{

   ::memory_file file("\0", 1);

   ::binary_stream stream(&file);

   ::string str("previous");

   stream.read_string(str);

   EXPECT_TRUE(str.is_empty());
   EXPECT_TRUE(stream.is_good());

}


TEST(BinaryStream, SizePrefixBeyondTheBytesLeft_FailsWithoutReading)
{

   struct corrupt_case { std::string strBytes; const char * pszName; };

   const corrupt_case a[] =
   {
      { std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 11), "2^64 - 1" },
      { std::string("\xFF\xFF\xFF\x00\x00\x00\x00\x01\x00\x00\x00" "abc", 14), "4 GiB" },
      { std::string("\x05" "abc", 4), "5 over 3 bytes" },
      { std::string("\xFF\x10", 2), "cut 16-bit part" },
      { std::string("\xFF\xFF\xFF\x01\x02", 5), "cut 64-bit part" },
      { std::string(), "no prefix" },
   };

   for (auto & c : a)
   {

      ::memory_file fileString(c.strBytes.data(), (memsize) c.strBytes.size());

      ::binary_stream streamString(&fileString);

      ::string str("previous");

      streamString.read_string(str);

      EXPECT_TRUE(streamString.is_failed()) << c.pszName;
      EXPECT_FALSE(streamString.is_good()) << c.pszName;
      EXPECT_TRUE(str.is_empty()) << c.pszName;

      ::memory_file fileMemory(c.strBytes.data(), (memsize) c.strBytes.size());

      ::binary_stream streamMemory(&fileMemory);

      ::memory memory("xyz", 3);

      streamMemory.read_memory(memory);

      EXPECT_TRUE(streamMemory.is_failed()) << c.pszName;
      EXPECT_EQ(memory.size(), 0) << c.pszName;

   }

}


TEST(BinaryStream, ReadInt32_OnATruncatedFile_SetsFailAndCountsTheBytesRead)
{

   ::memory_file file("\x01\x02", 2);

   ::binary_stream stream(&file);

   int i = -1;

   stream.read_int32(i);

   EXPECT_TRUE(stream.has_flag(e_stream_state_fail));
   EXPECT_FALSE(stream.has_flag(e_stream_state_good));
   EXPECT_EQ(stream.m_iLastCount, 2);

}


TEST(BinaryStream, FixedWidthWriters_AreLittleEndian)
{

   auto strBytes = written_by([](::binary_stream & stream)
   {
      stream.write_int8(-2);
      stream.write_int16(0x1234);
      stream.write_int32(0x01020304);
      stream.write_int64(0x0102030405060708LL);
      stream.write_double(1.0);
   });

   EXPECT_EQ(stream_hex_bytes(strBytes), "FE 34 12 04 03 02 01 08 07 06 05 04 03 02 01 00 00 00 00 00 00 F0 3F");

}


// The same bytes in every build: the format carries no native long, pointer or padding.
TEST(BinaryStream, MixedRecord_HasOneByteLayout)
{

   ::payload payloadFloat;

   payloadFloat.assign_float(1.0f);

   auto strBytes = written_by([&](::binary_stream & stream)
   {
      stream.write_payload(::payload(true));
      stream.write_payload(payloadFloat);
      stream.write_payload(::payload(-2LL));
      stream.write_payload(::payload("hi"));
      stream.write_atom(::atom(1, 2));
   });

   EXPECT_EQ(stream_hex_bytes(strBytes),
      "00 04 00 00 01 00 00 00 "
      "00 08 00 00 00 00 80 3F "
      "07 04 00 00 FE FF FF FF FF FF FF FF "
      "00 10 00 00 02 68 69 "
      "01 00 00 00 02 00 00 00 00 00 00 00");

}


TEST(BinaryStream, Atoms_HaveTheirLayout_AndReadBack)
{

   struct atom_case { ::atom atom; std::string strHex; const char * pszName; };

   const atom_case a[] =
   {
      { ::atom("abc"), "00 01 00 00 03 61 62 63", "text abc" },
      { ::atom(5, 7), "05 00 00 00 07 00 00 00 00 00 00 00", "integer kind 5" },
      { ::atom(-5, 9), "FB FF FF FF 09 00 00 00 00 00 00 00", "negative kind -5 carries its id" },
      { ::atom(), "FF FF FF FF", "null" },
      { ::atom(e_atom_empty, 0), "FE FF FF FF", "empty" },
   };

   for (auto & c : a)
   {

      ::memory_file file;

      ::binary_stream stream(&file);

      stream.write_atom(c.atom);

      EXPECT_EQ(stream_hex_bytes(contents_of(file)), c.strHex) << c.pszName;

      file.seek_to_begin();

      ::atom atomRead(123, 456);

      stream.read_atom(atomRead);

      EXPECT_TRUE(stream.is_good()) << c.pszName;
      EXPECT_EQ(atomRead.m_etype, c.atom.m_etype) << c.pszName;
      EXPECT_TRUE(atomRead == c.atom) << c.pszName;
      EXPECT_EQ(file.get_position(), file.get_size()) << c.pszName;

   }

}


TEST(BinaryStream, ReadAtom_OfANonOwningTextKind_Throws)
{

   ::memory_file file("\x00\x00\x01\x00" "\x10\x20\x30\x40\x00\x00\x00\x00", 12);

   ::binary_stream stream(&file);

   ::atom atom;

   EXPECT_EQ(thrown_status([&] { stream.read_atom(atom); }), -2) << "kind 65536 would make file bytes a text pointer";

}


TEST(BinaryStream, PayloadOfInt32MinusOne_IsKindThenFourBytes)
{

   ::payload payload(-1);

   ASSERT_EQ(payload.get_type(), e_payload_int32);

   auto strBytes = written_by([&](::binary_stream & stream) { stream.write_payload(payload); });

   EXPECT_EQ(stream_hex_bytes(strBytes), "05 04 00 00 FF FF FF FF");

}


TEST(BinaryStream, Payloads_RoundTripWithTheirBodyWidths)
{

   int iReferred = 77;
   ::string strReferred("ref");

   struct payload_case { ::payload payload; memsize iBodySize; int iKindRead; const char * pszName; };

   std::vector < payload_case > a;

   auto add = [&](const ::payload & payload, memsize iBodySize, int iKindRead, const char * pszName)
   {
      a.push_back({ payload, iBodySize, iKindRead, pszName });
   };

   ::payload payloadInt8; payloadInt8.m_etype = e_payload_int8; payloadInt8.m_i8 = -3;
   ::payload payloadUInt16; payloadUInt16.m_etype = e_payload_uint16; payloadUInt16.m_u16 = 0xBEEF;
   ::payload payloadFloat; payloadFloat.assign_float(1.5f);
   ::payload payloadIntReference; payloadIntReference.set_reference(&iReferred);
   ::payload payloadStringReference; payloadStringReference.set_reference(&strReferred);
   ::payload payloadNull; payloadNull.m_etype = e_payload_null;
   signed char iReferredInt8 = -5;
   ::payload payloadInt8Reference; payloadInt8Reference.m_etype = e_payload_int8_reference; payloadInt8Reference.m_pi8 = &iReferredInt8;

   add(::payload(), 0, e_payload_new, "unset");
   add(payloadNull, 0, e_payload_null, "null");
   add(::payload(true), 4, e_payload_bool, "bool");
   add(payloadInt8, 1, e_payload_int8, "int8");
   add(payloadUInt16, 2, e_payload_uint16, "uint16");
   add(::payload(-1), 4, e_payload_int32, "int32");
   add(::payload(0x1122334455667788LL), 8, e_payload_int64, "int64");
   add(payloadFloat, 4, e_payload_float, "float: its own 4 bytes");
   add(::payload(2.25), 8, e_payload_double, "double");
   add(::payload("text"), 5, e_payload_string, "string");
   add(payloadStringReference, 4, e_payload_string, "string reference");
   add(::payload(::atom("name")), 9, e_payload_atom, "atom");
   add(payloadIntReference, 4, e_payload_int32, "int reference");
   add(payloadInt8Reference, 1, e_payload_int8, "int8 reference: the narrowest referred width");

   for (auto & c : a)
   {

      ::memory_file file;

      ::binary_stream stream(&file);

      stream.write_payload(c.payload);

      stream.write_int32(0x5A5A5A5A);

      EXPECT_EQ(file.get_size(), 4 + c.iBodySize + 4) << c.pszName;

      file.seek_to_begin();

      ::payload payloadRead("old");

      stream.read_payload(payloadRead);

      int iSentinel = 0;

      stream.read_int32(iSentinel);

      EXPECT_TRUE(stream.is_good()) << c.pszName;
      EXPECT_EQ(iSentinel, 0x5A5A5A5A) << c.pszName << ": the stream stays in step";
      EXPECT_EQ((int) payloadRead.get_type(), c.iKindRead) << c.pszName;
      EXPECT_EQ(payloadRead.order(c.payload), 0) << c.pszName;

   }

}


TEST(BinaryStream, KindsWithoutABody_ThrowOnWriting)
{

   const int aKind[] =
   {
      e_payload_string_array, e_payload_int_array, e_payload_payload_array, e_payload_property_set,
      e_payload_int64_array, e_payload_memory, e_payload_float + 0x10000, e_payload_payload_array + 0x10000,
      e_payload_time, e_payload_hls, 0x1008,
   };

   for (int iKind : aKind)
   {

      ::payload payload;

      payload.m_etype = (::enum_payload) iKind;

      ::memory_file file;

      ::binary_stream stream(&file);

      EXPECT_EQ(thrown_status([&] { stream.write_payload(payload); }), -2) << "kind 0x" << std::hex << iKind;

      payload.m_etype = e_payload_new;

   }

}


TEST(BinaryStream, KindsWithoutABody_ThrowOnReading)
{

   const int aKind[] =
   {
      e_payload_object, e_payload_string_array, e_payload_int_array, e_payload_payload_array, e_payload_property_set,
      e_payload_int64_array, e_payload_path, e_payload_payload_array + 0x10000, e_payload_string_array + 0x10000,
      e_payload_time, e_payload_hls, 0x7FFFFFFF,
   };

   for (int iKind : aKind)
   {

      std::string strBytes((const char *) &iKind, 4);

      strBytes.append(32, '\x41');

      ::memory_file file(strBytes.data(), (memsize) strBytes.size());

      ::binary_stream stream(&file);

      ::payload payload;

      EXPECT_EQ(thrown_status([&] { stream.read_payload(payload); }), -2) << "kind 0x" << std::hex << iKind;

   }

}


TEST(BinaryStream, ReadPayload_OfKindMemory_ReadsTheBlock)
{

   ::memory_file file("\x06\x20\x00\x00" "\x03" "xyz", 8);

   ::binary_stream stream(&file);

   ::payload payload;

   stream.read_payload(payload);

   ASSERT_EQ(payload.get_type(), e_payload_memory);
   EXPECT_EQ(bytes_of(*payload.m_pmemory), "xyz");
   EXPECT_TRUE(stream.is_good());

}


TEST(BinaryStream, ReadExactBlock_ThrowsWhenTheStoredLengthDiffers)
{

   ::memory_file file("\x02" "ab" "\x03" "abc", 7);

   ::binary_stream stream(&file);

   unsigned char ab[2] = {};

   stream.read_exact_block(::block(ab, 2));

   EXPECT_EQ(std::string((const char *) ab, 2), "ab");

   EXPECT_EQ(thrown_status([&] { stream.read_exact_block(::block(ab, 2)); }), -2);

}


TEST(BinaryStream, MemoryAndBlock_WriteAPrefixAndTheirBytes)
{

   ::memory memory("\x01\x02\x03", 3);

   auto strBytes = written_by([&](::binary_stream & stream)
   {
      stream.write_memory(memory);
      stream.write_block(::block("z", 1));
   });

   EXPECT_EQ(stream_hex_bytes(strBytes), "03 01 02 03 01 7A");

}


TEST(BinaryStream, ReadAllText_ReadsFromAPositionUpToAnEnd)
{

   ::memory_file file("hello world", 11);

   ::binary_stream stream(&file);

   EXPECT_EQ(text_of(stream.read_all_text(1, 4)), "ell");
   EXPECT_EQ(text_of(stream.read_all_text(6)), "world");
   EXPECT_EQ(text_of(stream.read_all_text(0)), "hello world");

}


TEST(BinaryStream, ReadAllText_GrowsPastTheFirstReservation)
{

   std::string strText(3000, 'q');

   ::memory_file file(strText.data(), (memsize) strText.size());

   ::binary_stream stream(&file);

   std::string strRead = text_of(stream.read_all_text());

   EXPECT_EQ(strRead.size(), strText.size());
   EXPECT_TRUE(strRead == strText) << "3000 bytes read whole";

}
