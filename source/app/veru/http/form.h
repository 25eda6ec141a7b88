#pragma once


#include "veru/matter/matter.h"
#include "veru/property/property_set.h"


class file_context;
class memory_file;


namespace http
{


   // The parameters of a received request: its query, its body, and both merged.
   class form :
      virtual public ::matter
   {
   public:


      ::property_set m_setGet;
      ::property_set m_setPost;
      ::property_set m_setRequest;
      // After multipart parsing: the delimiter line ("--" and the boundary).
      ::string m_strBoundary;
      int m_iState = 0;


      form();
      ~form() override;


      void clear();

      // Fills the post set from a multipart/form-data or URL-encoded body; uploaded
      // files go to upload files made by the file access.
      void parse_body(::file_context * pfilecontext, ::memory_file * pfileBody, const ::scoped_string & scopedstrContentType, long long iContentLength);


   protected:


      void parse_multipart(::file_context * pfilecontext, const char * pBegin, const char * pEnd);


   };


   // The boundary parameter of a multipart content type, its quotes removed; empty when none.
   ::string multipart_boundary(const ::scoped_string & scopedstrContentType);


} // namespace http
