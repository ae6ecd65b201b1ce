// Shows why the sign-in came back.
if (new URLSearchParams(location.search).has('refused')) document.getElementById('refused').hidden = false;
