#pragma once


#include "veru/collection/array.h"
#include "veru/string/string.h"


namespace xml
{


   // One named reference: "amp;" stands for '&'.
   class entity
   {
   public:

      char m_chCharacter = 0;
      ::string m_strReference;
      int m_iReferenceLength = 0;

   };


   // The references that decoding knows, tried in order.
   class entities :
      public ::array < ::xml::entity >
   {
   public:


      // A leading ampersand of the reference is not stored.
      void add_entity(char chCharacter, const ::scoped_string & scopedstrReference);

      // Writes at most iCapacity bytes and then a NUL (the destination holds iCapacity + 1);
      // a sequence that would not fit is left out. Answers the bytes written before the NUL.
      int decode_entities(const char * pszSource, char * pszDestination, int iCapacity) const;

      ::string decode_entities(const char * pszSource) const;


   };


} // namespace xml
