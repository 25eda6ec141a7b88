#pragma once


#include "veru/collection/array.h"
#include "veru/object/object.h"


namespace file { class file; }


namespace sockets
{


   // One file section of a multipart/form-data body: size bytes from the file's current position.
   struct multipart_part
   {

      ::string m_strName;
      ::pointer < ::file::file > m_pfile;
      long long m_iSize = 0;
      ::string m_strContentType;

   };


   // The file sections a POST sends after its fields; the boundary is agreed with the socket.
   class multipart :
      virtual public ::object
   {
   public:


      ::string boundary;
      ::array_non_particle < ::sockets::multipart_part > m_parta;


      multipart();
      ~multipart() override;


      void add_part(const ::scoped_string & scopedstrName, ::file::file * pfile, long long iSize, const ::scoped_string & scopedstrContentType = {});


   };


} // namespace sockets
