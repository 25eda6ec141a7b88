#include "veru/payload_text/url_coding.h"
#include "veru/string/string.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

   const char g_szShort[] = "cabinet";
   const char g_szLong[] = "a text of some length that no small-string buffer can hold in place";

   void BM_StringFromLiteral(benchmark::State & state)
   {
      for (auto _ : state)
      {
         string str(g_szLong);
         benchmark::DoNotOptimize(str.m_begin);
      }
   }

   void BM_StdStringFromLiteral(benchmark::State & state)
   {
      for (auto _ : state)
      {
         std::string str(g_szLong);
         benchmark::DoNotOptimize(str.data());
      }
   }

   template < const char * PSZ >
   void BM_StringFromCString(benchmark::State & state)
   {
      const char * psz = PSZ;
      benchmark::DoNotOptimize(psz);
      for (auto _ : state)
      {
         string str(psz);
         benchmark::DoNotOptimize(str.m_begin);
      }
   }

   template < const char * PSZ >
   void BM_StdStringFromCString(benchmark::State & state)
   {
      const char * psz = PSZ;
      benchmark::DoNotOptimize(psz);
      for (auto _ : state)
      {
         std::string str(psz);
         benchmark::DoNotOptimize(str.data());
      }
   }

   void BM_StringCopy(benchmark::State & state)
   {
      const char * psz = g_szLong;
      string strSource(psz);
      for (auto _ : state)
      {
         string str(strSource);
         benchmark::DoNotOptimize(str.m_begin);
      }
   }

   void BM_StdStringCopy(benchmark::State & state)
   {
      std::string strSource(g_szLong);
      for (auto _ : state)
      {
         std::string str(strSource);
         benchmark::DoNotOptimize(str.data());
      }
   }

   void BM_StringAppend(benchmark::State & state)
   {
      const long long iCount = state.range(0);
      for (auto _ : state)
      {
         string str;
         for (long long i = 0; i < iCount; i++)
         {
            str.append("item, ", 6);
         }
         benchmark::DoNotOptimize(str.m_begin);
      }
      state.SetItemsProcessed(state.iterations() * iCount);
   }

   void BM_StdStringAppend(benchmark::State & state)
   {
      const long long iCount = state.range(0);
      for (auto _ : state)
      {
         std::string str;
         for (long long i = 0; i < iCount; i++)
         {
            str.append("item, ", 6);
         }
         benchmark::DoNotOptimize(str.data());
      }
      state.SetItemsProcessed(state.iterations() * iCount);
   }

   // The string buffers of the text streams set the growth bit once.
   void BM_StringAppendWithGrowthBit(benchmark::State & state)
   {
      const long long iCount = state.range(0);
      for (auto _ : state)
      {
         string str;
         str.get_buffer(0x4000);
         str.set_length(0);
         str.m_erange |= e_range_growth;
         for (long long i = 0; i < iCount; i++)
         {
            str.append("item, ", 6);
         }
         benchmark::DoNotOptimize(str.m_begin);
      }
      state.SetItemsProcessed(state.iterations() * iCount);
   }


   // Decoding a text of the argument's bytes: a decoder that grew its text once per byte would
   // make the larger size cost 64 times the smaller rather than 8.
   void BM_UrlDecode(benchmark::State & state)
   {
      std::string strEncoded;
      while ((long long) strEncoded.size() < state.range(0))
      {
         strEncoded += "a+%41";
      }
      for (auto _ : state)
      {
         auto str = ::url::decode(::scoped_string(strEncoded.data(), (long long) strEncoded.size()));
         benchmark::DoNotOptimize(str.m_begin);
      }
   }

}

BENCHMARK(BM_StringFromLiteral);
BENCHMARK(BM_UrlDecode)->Arg(131072)->Arg(1048576)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdStringFromLiteral);
BENCHMARK_TEMPLATE(BM_StringFromCString, g_szShort);
BENCHMARK_TEMPLATE(BM_StdStringFromCString, g_szShort);
BENCHMARK_TEMPLATE(BM_StringFromCString, g_szLong);
BENCHMARK_TEMPLATE(BM_StdStringFromCString, g_szLong);
BENCHMARK(BM_StringCopy);
BENCHMARK(BM_StdStringCopy);
BENCHMARK(BM_StringAppend)->Arg(16)->Arg(1024);
BENCHMARK(BM_StdStringAppend)->Arg(16)->Arg(1024);
BENCHMARK(BM_StringAppendWithGrowthBit)->Arg(1024);
