#pragma once


#include "../exception/thrown_test_support.h"
#include "veru/exception/exception.h"
#include "veru/string_array/string_array.h"

#include <initializer_list>
#include <string>
#include <vector>


namespace string_array_test
{


   inline ::string_array make_array(std::initializer_list < const char * > list)
   {

      ::string_array stra;

      for (auto psz : list)
      {

         stra.add(::string(psz));

      }

      return stra;

   }


   template < typename ARRAY >
   std::vector < std::string > texts_of(const ARRAY & stra)
   {

      std::vector < std::string > texts;

      for (::collection::index i = 0; i < stra.get_count(); i++)
      {

         texts.emplace_back(stra[i].begin(), stra[i].end());

      }

      return texts;

   }


   constexpr long long index_out_of_bounds = (long long) 0xFFFFFFFF800007D3ull;


} // namespace string_array_test
