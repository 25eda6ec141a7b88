#pragma once


#include "veru/object/pointer.h"
#include "veru/string/string.h"


namespace file
{


   class path_object;


   enum enum_path : int
   {
      e_path_none = 0,
      e_path_file = 1,
      e_path_url = 2,
      e_path_data = 3,
   };


   // The path value of the file layer: a text with path metadata. The path service
   // (type detection, normalising, joins) builds on it later.
   class path :
      public ::string
   {
   public:


      int m_iPathType = 0;
      long long m_iSize = -1;
      long long m_iReserved = -1;
      long long m_iRelativeStart = -1;
      unsigned int m_iFlags = 0;
      ::pointer < ::file::path_object > m_ppathobject;
      bool m_bNormalizeChanged = false;


      path() = default;
      path(const path & path) = default;
      path(path && path) = default;
      // A path from a text takes the kind detected from the text.
      path(const ::string & str) : ::string(str), m_iPathType(detect_type(*this)) {}
      path(const ::scoped_string & scopedstr) : ::string(scopedstr), m_iPathType(detect_type(*this)) {}
      path(const char * psz) : ::string(psz), m_iPathType(detect_type(*this)) {}


      path & operator = (const path & path) = default;
      path & operator = (path && path) = default;


      // The given kind unless it is e_path_none; else e_path_data for a "data:" text (any
      // case), e_path_url for a text that begins with a URL scheme, e_path_file otherwise.
      static int detect_type(const ::scoped_string & scopedstr, int iKind = e_path_none);

      // The text after the last separator.
      ::string name() const;
      // The same text as a range over this path's own characters.
      ::scoped_string name_range() const;
      // The text before the last separator, with this path's type.
      path folder() const;

      // Appends one component after one separator.
      path & operator /= (const ::scoped_string & scopedstr);

      // Appends the text as it is, without a separator; the metadata stay. (Normalising
      // the result comes with the path service.)
      path & operator += (const ::scoped_string & scopedstr);


   };


   // The path and the text joined by one separator; separators meeting at the join collapse.
   ::file::path operator / (const ::file::path & path, const ::scoped_string & scopedstr);


} // namespace file
