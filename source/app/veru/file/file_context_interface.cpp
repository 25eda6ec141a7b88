#include "veru/file/file_context_interface.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/file/file.h"
#include "veru/file/open_flags.h"
#include "veru/function/procedure_call.h"
#include "veru/memory/memory.h"
#include "veru/message_box/message_box.h"
#include "veru/payload/payload.h"


file_context_interface::file_context_interface() = default;


file_context_interface::~file_context_interface() = default;


::string file_context_interface::safe_get_string(const ::payload & payloadFile)
{

   ::memory memory;

   safe_get_memory(payloadFile, memory);

   return memory.get_string();

}


::memory file_context_interface::safe_as_memory(const ::payload & payloadFile)
{

   ::memory memory;

   safe_get_memory(payloadFile, memory);

   return memory;

}


void file_context_interface::safe_get_memory(const ::payload & payloadFile, ::memory & memory)
{

   ::pointer < ::file::file > pfile;

   try
   {

      pfile = open_file(payloadFile, ::file::e_open_fail_if_empty | ::file::e_open_no_exception | ::file::e_open_binary | ::file::e_open_share_deny_none | ::file::e_open_read, nullptr);

   }
   catch (const ::exception & exception)
   {

      auto pmessagebox = ::create_message_box_with_details(this, exception, "file_context_interface::safe_get_memory", {}, 0, {}, nullptr);

      ::procedure_call procedurecall(pmessagebox);

      return;

   }

   if (!pfile || pfile->m_estatus.as_i64() < 0)
   {

      return;

   }

   try
   {

      pfile->translate(0, ::file::seek_begin);

      memory = pfile->read_all_memory();

   }
   catch (...)
   {

   }

}


::string_array file_context_interface::safe_get_lines(const ::payload & payloadFile)
{

   ::string_array stra;

   stra.add_lines(safe_get_string(payloadFile), true, false);

   return stra;

}


::pointer < ::file::file > file_context_interface::open_file(const ::payload &, unsigned int, ::pointer < ::file::exception > *)
{

   throw ::interface_only();

}
