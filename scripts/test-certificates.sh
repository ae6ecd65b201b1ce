#!/usr/bin/env bash
# Makes throwaway certificates for the TLS tests in the folder DIR:
#   ca.pem            a test certificate authority, and other-ca.pem, one that signed nothing here
#   server.pem/.key   signed by ca.pem for localhost and 127.0.0.1, valid for two days
#   wrong-name.pem/.key  signed by ca.pem for elsewhere.example only
#   expired.pem/.key  signed by ca.pem for localhost and 127.0.0.1, expired in 2020
#   rsa.pem/.key      as server.pem with an RSA key, which also allows RSA key exchange
# Usage: scripts/test-certificates.sh DIR
set -euo pipefail
dir=${1:?usage: test-certificates.sh DIR}
mkdir -p "$dir"
cd "$dir"

key() {
  case $1 in
    rsa*) openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "$1" 2>/dev/null ;;
    *) openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:prime256v1 -out "$1" 2>/dev/null ;;
  esac
}

for ca in ca other-ca; do
  key "$ca.key"
  openssl req -x509 -new -key "$ca.key" -out "$ca.pem" -days 2 -subj "/CN=zta test $ca" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"
done

# An issuing setup for openssl ca, the one command of OpenSSL 3.0 that takes dates in the past.
mkdir -p issued
: > index.txt
echo 1000 > serial
cat > ca.cnf <<CNF
[ca]
default_ca = test
[test]
dir = .
database = index.txt
serial = serial
new_certs_dir = issued
certificate = ca.pem
private_key = ca.key
default_md = sha256
policy = any
unique_subject = no
copy_extensions = none
[any]
commonName = supplied
[server]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
CNF

issue() {  # name subjectAltName ca-options...
  local name=$1 names=$2
  shift 2
  key "$name.key"
  openssl req -new -key "$name.key" -out "$name.csr" -subj "/CN=zta test $name"
  local usage=digitalSignature
  [[ $name == rsa* ]] && usage=digitalSignature,keyEncipherment
  printf '[server]\nbasicConstraints = CA:FALSE\nkeyUsage = critical,%s\nextendedKeyUsage = serverAuth\nsubjectAltName = %s\n' \
    "$usage" "$names" > "$name.ext"
  openssl ca -config ca.cnf -batch -notext -extfile "$name.ext" -extensions server -in "$name.csr" -out "$name.pem" "$@" 2>/dev/null
}

issue server "DNS:localhost,IP:127.0.0.1" -days 2
issue wrong-name "DNS:elsewhere.example" -days 2
issue expired "DNS:localhost,IP:127.0.0.1" -startdate 20200101000000Z -enddate 20200102000000Z
issue rsa "DNS:localhost,IP:127.0.0.1" -days 2
