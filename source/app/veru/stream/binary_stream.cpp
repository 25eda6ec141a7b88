#include "veru/stream/binary_stream.h"
#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/file/file.h"
#include "veru/matter/matter.h"
#include "veru/memory/memory.h"
#include "veru/payload/path_object.h"
#include "veru/stream/storable.h"
#include "veru/stream/stored_type_list.h"


static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the stored format is little-endian");


namespace
{


   constexpr unsigned long long FLAG_FROM_FILE = 0x400000ull;
   constexpr unsigned long long PREFIX_WORD = 0xFF;
   constexpr unsigned long long PREFIX_QUAD = 0xFFFF;
   constexpr memsize READ_ALL_FIRST = 1024;
   constexpr memsize READ_ALL_GROWTH = 1024 * 1024;


   [[noreturn]] void throw_not_carried()
   {

      throw ::exception(::e_status(-2));

   }


   // Body width of the fixed-width kinds; 0 for every other kind.
   memsize fixed_width(int iKind)
   {

      switch (iKind)
      {
      case e_payload_int8: case e_payload_uint8: return 1;
      case e_payload_int16: case e_payload_uint16: return 2;
      case e_payload_int32: case e_payload_uint32: case e_payload_float: return 4;
      case e_payload_int64: case e_payload_uint64: case e_payload_double: return 8;
      default: return 0;
      }

   }


   bool is_valueless_kind(int iKind)
   {

      return iKind >= 0 && iKind <= 6;

   }


   bool is_integer_reference_kind(int iKind)
   {

      return iKind >= e_payload_int8 + 0x10000 && iKind <= e_payload_uint64 + 0x10000;

   }


   bool is_stored_text_atom_kind(int iKind)
   {

      return iKind >= e_atom_text && iKind < e_atom_owned_text_end;

   }


} // namespace


binary_stream::binary_stream(::file::file * pfile) :
   m_pfile(pfile)
{

   initialize(pfile);

   set_good();

   if (::is_set(pfile) && pfile->has_flag(FLAG_FROM_FILE))
   {

      set_flag(FLAG_FROM_FILE);

   }

}


binary_stream::~binary_stream() = default;


memsize binary_stream::file_operation(memsize iOffset, int eseek)
{

   return m_pfile->translate(iOffset, (::file::enum_seek) eseek);

}


::payload & binary_stream::options()
{

   return m_payloadOptions;

}


void binary_stream::write_size(unsigned long long uSize)
{

   if (uSize < PREFIX_WORD)
   {

      unsigned char uch = (unsigned char) uSize;

      write_bytes(&uch, 1);

      return;

   }

   unsigned char uchWord = 0xFF;

   write_bytes(&uchWord, 1);

   if (uSize < PREFIX_QUAD)
   {

      unsigned short u = (unsigned short) uSize;

      write_bytes(&u, 2);

      return;

   }

   unsigned short uQuad = 0xFFFF;

   write_bytes(&uQuad, 2);

   write_bytes(&uSize, 8);

}


void binary_stream::write_memory(const ::memory & memory)
{

   write_block(memory);

}


void binary_stream::write_block(const ::block & block)
{

   write_size((unsigned long long) block.size());

   write_bytes(block.data(), block.size());

}


void binary_stream::write_string(const ::scoped_string & scopedstr)
{

   memsize iSize = scopedstr.end() - scopedstr.begin();

   write_size((unsigned long long) iSize);

   write_bytes(scopedstr.begin(), iSize);

}


void binary_stream::read_exact_block(const ::block & block)
{

   auto uSize = read_size();

   if (is_failed() || uSize != (unsigned long long) block.size())
   {

      throw_not_carried();

   }

   read_fixed(block.data(), block.size());

}


void binary_stream::read_string(::string & str)
{

   auto uSize = read_size();

   if (uSize == 0)
   {

      str.clear();

      return;

   }

   auto iSize = (memsize) uSize;

   char * psz = str.get_buffer_for_overwrite(iSize);

   memsize iRead = read_bytes(psz, iSize);

   note_transfer(iSize, iRead);

   str.set_length(iRead);

}


void binary_stream::write_atom(const ::atom & atom)
{

   write_int32(atom.m_etype);

   if (atom.m_etype == e_atom_null || atom.m_etype == e_atom_empty)
   {

      return;

   }

   if (is_stored_text_atom_kind(atom.m_etype))
   {

      write_string(atom.m_str);

      return;

   }

   write_int64(atom.m_iId);

}


void binary_stream::read_atom(::atom & atom)
{

   int iKind = 0;

   read_int32(iKind);

   if (is_failed())
   {

      atom.clear();

      return;

   }

   if (iKind == e_atom_null || iKind == e_atom_empty)
   {

      atom.clear();

      atom.m_etype = iKind;

      return;

   }

   if (is_stored_text_atom_kind(iKind))
   {

      ::string str;

      read_string(str);

      atom = ::atom(str);

      atom.m_etype = iKind;

      return;

   }

   // Kinds from 65536 on point at text owned elsewhere: file bytes never become a pointer.
   if (iKind >= e_atom_owned_text_end)
   {

      throw_not_carried();

   }

   long long iId = 0;

   read_fixed(&iId, 8);

   atom = ::atom(iKind, iId);

}


void binary_stream::read_memory(::memory & memory)
{

   auto iSize = (memsize) read_size();

   memory.set_size(iSize);

   memsize iRead = read_bytes(memory.data(), iSize);

   note_transfer(iSize, iRead);

   if (iRead != iSize)
   {

      memory.set_size(iRead);

   }

}


unsigned long long binary_stream::read_size()
{

   int iByte = m_pfile->get_char();

   if (iByte < 0)
   {

      set_fail();

      return 0;

   }

   unsigned long long uSize = (unsigned long long) iByte;

   if (uSize == PREFIX_WORD)
   {

      int iWord = m_pfile->get_word();

      if (iWord < 0)
      {

         set_fail();

         return 0;

      }

      uSize = (unsigned long long) iWord;

      if (uSize == PREFIX_QUAD && !m_pfile->get_quad(&uSize))
      {

         set_fail();

         return 0;

      }

   }

   if (!is_size_available(uSize))
   {

      set_fail();

      return 0;

   }

   return uSize;

}


bool binary_stream::is_size_available(unsigned long long uSize)
{

   memsize iLeft = m_pfile->remaining_size();

   return iLeft >= 0 && uSize <= (unsigned long long) iLeft;

}


::string binary_stream::atom_text(const ::atom & atom)
{

   ::string str;

   atom.format_text(str);

   return str;

}


::atom binary_stream::atom_from_string(const ::string & str)
{

   return ::atom(str);

}


void binary_stream::write_bytes(const void * p, memsize iSize)
{

   m_pfile->write(p, iSize);

}


memsize binary_stream::read_bytes(void * p, memsize iSize)
{

   return m_pfile->read(p, iSize);

}


void binary_stream::read_fixed(void * p, memsize iSize)
{

   memsize iRead = read_bytes(p, iSize);

   note_transfer(iSize, iRead);

}


void binary_stream::read_int32(int & i)
{

   i = 0;

   read_fixed(&i, 4);

}


void binary_stream::write_int32(int i)
{

   write_bytes(&i, 4);

}


void binary_stream::write_referred_integer(const ::payload & payload)
{

   int iKind = payload.m_etype - 0x10000;

   write_bytes(payload.m_pu8, fixed_width(iKind));

}


void binary_stream::write_payload(const ::payload & payload)
{

   int iKind = payload.m_etype;

   write_int32(iKind);

   if (is_valueless_kind(iKind))
   {

      return;

   }

   if (iKind == e_payload_bool)
   {

      write_int32(payload.m_b ? 1 : 0);

      return;

   }

   if (auto iWidth = fixed_width(iKind); iWidth > 0)
   {

      write_bytes(payload.m_uaWord, iWidth);

      return;

   }

   if (is_integer_reference_kind(iKind))
   {

      write_referred_integer(payload);

      return;

   }

   switch (iKind)
   {
   case e_payload_string:
      write_string(payload.m_str);
      return;
   case e_payload_string_reference:
      write_string(*payload.m_pstr);
      return;
   case e_payload_atom:
      write_atom(payload.m_atom);
      return;
   case e_payload_object:
      write_object(payload.m_pparticle);
      return;
   case e_payload_path:
      write_object(dynamic_cast < ::particle * >(payload.m_ppathobject));
      return;
   default:
      throw_not_carried();
   }

}


void binary_stream::read_payload(::payload & payload)
{

   int iKind = 0;

   read_int32(iKind);

   if (is_failed())
   {

      payload.reset();

      return;

   }

   read_payload_body(payload, iKind);

}


void binary_stream::read_payload_body(::payload & payload, int iKind)
{

   payload.reset();

   if (is_valueless_kind(iKind))
   {

      payload.m_etype = (::enum_payload) iKind;

      return;

   }

   if (is_integer_reference_kind(iKind))
   {

      iKind -= 0x10000;

   }

   if (iKind == e_payload_bool)
   {

      int i = 0;

      read_int32(i);

      payload.assign_bool(i != 0);

      return;

   }

   if (auto iWidth = fixed_width(iKind); iWidth > 0)
   {

      read_fixed(payload.m_uaWord, iWidth);

      payload.m_etype = (::enum_payload) iKind;

      return;

   }

   switch (iKind)
   {
   case e_payload_string:
   case e_payload_string_reference:
   {
      ::string str;
      read_string(str);
      payload.assign_string_move(str);
      return;
   }
   case e_payload_atom:
   {
      ::atom atom;
      read_atom(atom);
      payload.assign_atom(atom);
      return;
   }
   case e_payload_memory:
   {
      // Held by the payload before reading, so a failure on the way frees it.
      payload.m_pmemory = new ::memory();
      payload.m_etype = e_payload_memory;
      read_memory(*payload.m_pmemory);
      return;
   }
   default:
      throw_not_carried();
   }

}


::string binary_stream::read_all_text(memsize iStart, memsize iEnd)
{

   if (iStart >= 0)
   {

      m_pfile->translate(iStart, ::file::seek_begin);

   }

   memsize iLimit = iEnd < 0 ? -1 : iEnd - m_pfile->get_position();

   ::memory memory;

   memsize iChunk = READ_ALL_FIRST;

   while (iLimit < 0 || memory.size() < iLimit)
   {

      memsize iUsed = memory.size();

      memsize iAsk = iChunk;

      if (iLimit >= 0 && iAsk > iLimit - iUsed)
      {

         iAsk = iLimit - iUsed;

      }

      memory.set_size(iUsed + iAsk);

      memsize iRead = read_bytes(memory.data() + iUsed, iAsk);

      memory.set_size(iUsed + (iRead > 0 ? iRead : 0));

      if (iRead < iAsk)
      {

         break;

      }

      iChunk = READ_ALL_GROWTH;

   }

   return memory.get_string();

}


::pointer < ::matter > binary_stream::create_object(const ::scoped_string & scopedstrTypeName)
{

   if (scopedstrTypeName.end() == scopedstrTypeName.begin())
   {

      return {};

   }

   auto atom = atom_from_string(::string(scopedstrTypeName));

   if (!::stored_type_list::is_allowed(atom))
   {

      throw ::exception(::e_status(-2), "The stored type is not allowed.", atom.as_string());

   }

   auto pfactory = factory_map();

   if (::is_null(pfactory) || !pfactory->has_factory_item(atom))
   {

      throw ::exception(::e_status(-2), "No factory for the stored type.", atom.as_string());

   }

   ::pointer < ::particle > pparticle;

   ::factory::create_by_atom(this, pparticle, atom, pfactory);

   return ::pointer < ::matter >(dynamic_cast < ::matter * >(pparticle.m_p));

}


::pointer < ::matter > binary_stream::read_object()
{

   ::atom atom;

   read_atom(atom);

   if (is_failed() || !atom.is_text())
   {

      return {};

   }

   auto pmatter = create_object(atom.m_str);

   if (!pmatter)
   {

      return {};

   }

   auto pstorable = dynamic_cast < ::storable * >(pmatter.m_p);

   if (!pstorable)
   {

      throw ::exception(::e_status(-2), "The stored type cannot read itself.", atom.as_string());

   }

   pstorable->read_from_stream(*this);

   return pmatter;

}


void binary_stream::write_object(::particle * pparticle)
{

   if (::is_null(pparticle))
   {

      write_atom(::atom(::string()));

      return;

   }

   auto pstorable = dynamic_cast < ::storable * >(pparticle);

   if (!pstorable)
   {

      throw ::interface_only();

   }

   write_atom(::atom(pparticle));

   pstorable->write_to_stream(*this);

}
