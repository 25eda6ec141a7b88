#include "veru/file/file_context.h"

#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/file/folder.h"
#include "veru/file/memory_file.h"
#include "veru/heap/critical_section.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "veru/object/critical_section_lock.h"
#include "veru/object/synchronous_lock.h"
#include "veru/platform/system.h"

#include <cstdio>


namespace
{


   ::string resource_member_text(const ::scoped_string & scopedstrPath)
   {

      ::string str(scopedstrPath);

      str.replace("/", "\\");

      return str;

   }


} // namespace


void file_context::load_resource_memory()
{

}


::block file_context::resource_block()
{

   if (!m_bResourceMemoryAttempted)
   {

      m_bResourceMemoryAttempted = true;

      load_resource_memory();

   }

   if (!m_pmemoryResource || m_pmemoryResource->is_empty())
   {

      return {};

   }

   return ::block(m_pmemoryResource->data(), m_pmemoryResource->size());

}


// A failed first opening stands: later calls answer null at once and say so.
::folder * file_context::resource_folder()
{

   ::critical_section_lock lock(&m_pcriticalsectionResource);

   if (m_bResourceFolderAttempted)
   {

      if (!m_pfolderResource)
      {

         trace_information_format("m_pfolderResource is null? Why?");

      }

      return m_pfolderResource.m_p;

   }

   m_bResourceFolderAttempted = true;

   try
   {

      auto block = resource_block();

      if (block.is_empty())
      {

         return nullptr;

      }

      // The archive folder's component joins the process factory when the system first loads it.
      if (auto psystem = ::platform::current_system())
      {

         psystem->folder_factory();

      }

      // The folder reads the archive in place: the view is never written, so never copied.
      auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file(block.begin(), (memsize) block.size()));

      ::factory::__øconstruct(this, factory_map(), m_pfolderResource);

      m_pfolderResource->open(pfile, 2);

   }
   catch (...)
   {

      m_pfolderResource.release();

   }

   return m_pfolderResource.m_p;

}


::pointer < ::file::file > file_context::create_resource_file(const ::scoped_string & scopedstrPath)
{

   ::folder * pfolder = nullptr;

   {

      ::critical_section_lock lock(&m_pcriticalsectionResource);

      pfolder = resource_folder();

   }

   if (!pfolder)
   {

      return {};

   }

   ::synchronous_lock lock(pfolder);

   lock.lock();

   auto strPath = resource_member_text(scopedstrPath);

   trace_debug_format("file_context::create_resource_file : %s", strPath.c_str());

   ::fflush(stdout);

   ::file::path path(strPath);

   if (!pfolder->locate_file(path))
   {

      return {};

   }

   auto pfileMember = pfolder->get_file(path);

   if (!pfileMember || !pfileMember->is_open())
   {

      return {};

   }

   auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

   pfile->transfer_from(pfileMember);

   pfile->seek_to_begin();

   pfile->m_estatus = ::e_status((long long) 1);

   pfile->set_flag(e_flag_success);

   pfile->clear_flag((::enum_flag) (e_flag_timed_out | e_flag_failure));

   if (strPath.find(::scoped_string("256")))
   {

      trace_information_format("contains 256 %s", strPath.c_str());

   }

   return pfile;

}


::memory file_context::resource_memory(const ::scoped_string & scopedstrPath)
{

   auto pfile = create_resource_file(scopedstrPath);

   auto pmemoryfile = dynamic_cast < ::memory_file * >(pfile.m_p);

   if (!pmemoryfile)
   {

      return {};

   }

   return ::memory(pmemoryfile->data_begin(), (memsize) (pmemoryfile->data_end() - pmemoryfile->data_begin()));

}


unsigned int file_context::resource_type(const ::scoped_string & scopedstrPath)
{

   ::folder * pfolder = nullptr;

   {

      ::critical_section_lock lock(&m_pcriticalsectionResource);

      pfolder = resource_folder();

   }

   if (!pfolder)
   {

      return ::file::e_type_doesnt_exist;

   }

   ::synchronous_lock lock(pfolder);

   lock.lock();

   auto strPath = resource_member_text(scopedstrPath);

   while (!strPath.is_empty() && (strPath[strPath.length() - 1] == '/' || strPath[strPath.length() - 1] == '\\'))
   {

      strPath.set_length(strPath.length() - 1);

   }

   ::file::path path(strPath);

   if (pfolder->locate_file(path))
   {

      return ::file::e_type_file;

   }

   if (pfolder->locate_folder(path))
   {

      return ::file::e_type_directory;

   }

   return ::file::e_type_doesnt_exist;

}
