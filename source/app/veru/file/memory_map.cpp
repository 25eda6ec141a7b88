#include "veru/file/memory_map.h"

#include "veru/exception/interface_only.h"


namespace file
{


   memory_map::memory_map() = default;


   memory_map::~memory_map() = default;


   bool memory_map::open(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrName, bool bRead, bool bWrite, bool bCreate, long long iSize)
   {

      m_strName = scopedstrName;

      m_path = scopedstrPath;

      m_bRead = bRead;

      m_bWrite = bWrite;

      m_bCreate = bCreate;

      m_size = iSize;

      return open_implementation();

   }


   bool memory_map::open_implementation()
   {

      return false;

   }


   bool memory_map::open_name(const ::scoped_string & scopedstrName, bool bRead, bool bWrite, bool bCreate, long long iSize)
   {

      auto strPath = calculate_path_from_name(scopedstrName);

      if (strPath.is_empty())
      {

         return false;

      }

      return open(strPath, ::file::path(scopedstrName), bRead, bWrite, bCreate, iSize);

   }


   bool memory_map::open_path(const ::file::path & path, bool bRead, bool bWrite, bool bCreate, long long iSize)
   {

      return open(path, path, bRead, bWrite, bCreate, iSize);

   }


   bool memory_map::close()
   {

      return false;

   }


   void * memory_map::get_data()
   {

      return m_pdata;

   }


   bool memory_map::is_mapped()
   {

      return false;

   }


   ::string memory_map::get_name()
   {

      return m_strName;

   }


   ::string memory_map::calculate_path_from_name(const ::scoped_string &)
   {

      throw ::interface_only();

   }


} // namespace file
