#pragma once


#include "veru/file/path.h"
#include "veru/object/particle.h"


namespace file
{


   // A block of memory that is a file's contents (or, where the platform has them, a named
   // section other processes share). Made through the factory; the platform maps.
   class memory_map :
      virtual public ::particle
   {
   public:


      ::string m_path;
      ::string m_strName;
      void * m_pdata = nullptr;
      bool m_bRead = false;
      bool m_bWrite = false;
      bool m_bCreate = false;
      // The size asked for; -1 keeps an existing file's size, which is then recorded here.
      long long m_size = 0;


      memory_map();
      ~memory_map() override;


      // Keeps the six values, then maps.
      virtual bool open(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrName, bool bRead, bool bWrite, bool bCreate, long long iSize);
      virtual bool open_implementation();
      virtual bool open_name(const ::scoped_string & scopedstrName, bool bRead, bool bWrite, bool bCreate, long long iSize);
      virtual bool open_path(const ::file::path & path, bool bRead, bool bWrite, bool bCreate, long long iSize);
      virtual bool close();
      virtual void * get_data();
      virtual bool is_mapped();
      virtual ::string get_name();
      virtual ::string calculate_path_from_name(const ::scoped_string & scopedstrName);


   };


} // namespace file
