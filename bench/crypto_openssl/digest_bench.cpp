#define OPENSSL_SUPPRESS_DEPRECATED

// SHA-256 and Whirlpool of 256 MiB through the cryptography service, against the library's own
// one-shot digest of the same bytes in the same run.
#include "crypto_openssl/crypto.h"

#include "veru/memory/memory.h"

#include <openssl/evp.h>
#include <openssl/whrlpool.h>

#include <benchmark/benchmark.h>

#include <vector>


namespace
{


   constexpr size_t g_iDigestInput = 256 * 1024 * 1024;


   const std::vector < unsigned char > & digest_input()
   {

      static const std::vector < unsigned char > s_data = []()
      {
         std::vector < unsigned char > data(g_iDigestInput);
         for (size_t i = 0; i < data.size(); i++)
         {
            data[i] = (unsigned char) (i * 131 + (i >> 11));
         }
         return data;
      }();

      return s_data;

   }


   ::pointer < ::crypto_openssl::crypto > bench_crypto()
   {

      return ::pointer < ::crypto_openssl::crypto >::adopt(new ::crypto_openssl::crypto());

   }


   void facade_sha256(benchmark::State & state)
   {

      auto pcrypto = bench_crypto();

      auto & data = digest_input();

      ::memory memory;

      for (auto _ : state)
      {

         pcrypto->sha256(memory, ::block(data.data(), (memsize) data.size()));

         benchmark::DoNotOptimize(memory.data());

      }

      state.SetBytesProcessed((long long) state.iterations() * (long long) data.size());

   }


   void evp_sha256(benchmark::State & state)
   {

      auto & data = digest_input();

      unsigned char ucha[EVP_MAX_MD_SIZE];

      unsigned int uSize = 0;

      for (auto _ : state)
      {

         EVP_Digest(data.data(), data.size(), ucha, &uSize, EVP_sha256(), nullptr);

         benchmark::DoNotOptimize(ucha);

      }

      state.SetBytesProcessed((long long) state.iterations() * (long long) data.size());

   }


   void facade_whirlpool(benchmark::State & state)
   {

      auto pcrypto = bench_crypto();

      auto & data = digest_input();

      ::memory memory;

      for (auto _ : state)
      {

         pcrypto->whirlpool(memory, ::block(data.data(), (memsize) data.size()));

         benchmark::DoNotOptimize(memory.data());

      }

      state.SetBytesProcessed((long long) state.iterations() * (long long) data.size());

   }


   // The static build has no legacy provider: libcrypto's own Whirlpool is the reference, as
   // the service uses it.
   void library_whirlpool(benchmark::State & state)
   {

      auto & data = digest_input();

      unsigned char ucha[WHIRLPOOL_DIGEST_LENGTH];

      for (auto _ : state)
      {

         WHIRLPOOL(data.data(), data.size(), ucha);

         benchmark::DoNotOptimize(ucha);

      }

      state.SetBytesProcessed((long long) state.iterations() * (long long) data.size());

   }


} // namespace


BENCHMARK(evp_sha256)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(facade_sha256)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(library_whirlpool)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(facade_whirlpool)->Unit(benchmark::kMillisecond)->MinTime(2.0);
